// The bases of the services that bring protocols to the component's invoices.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "document/model/proc_nfe.h"
#include "fiscal/invoice_file.h"
#include "fiscal/services/nfe_web_service.h"

namespace orsel {

class NotaFiscal;
class TNotasFiscais;

class TNFeInvoiceService : public TNFeVerdictService {
 protected:
  TNFeInvoiceService(TVuroNFe& owner, std::string_view className, TNotasFiscais& notasFiscais)
      : TNFeVerdictService(owner, className), FNotasFiscais(notasFiscais) {}

  template <class Protocol>
  static void CopyProtocolFields(const Protocol& protocol, std::string_view key, TProcNFe& record) {
    record.tpAmb = protocol.tpAmb;
    record.verAplic = protocol.verAplic;
    record.chNFe = key;
    record.dhRecbto = protocol.dhRecbto;
    record.nProt = protocol.nProt;
    record.digVal = protocol.digVal;
    record.cStat = protocol.cStat;
    record.xMotivo = protocol.xMotivo;
  }

  // Authorised, denied or cancelled. Such an invoice keeps its protocol: no later rejection, of a duplicate say, and no
  // new run takes it away.
  static bool IsSettled(const NotaFiscal& invoice);

  // The NFe element of a bare or processed invoice, byte for byte.
  static std::string_view InvoiceElement(std::string_view xml);
  [[noreturn]] static void RaiseDigestMismatch(const NotaFiscal& invoice);
  // Makes the invoice's XML the nfeProc of its signed text and the protNFe element.
  void AttachProtocol(NotaFiscal& invoice, std::string_view protocolXml, std::string_view versao) const;
  // Over the file that it came from, if any, and under its default name.
  void SaveInvoice(NotaFiscal& invoice, InvoiceStanding standing) const;

  TNotasFiscais& FNotasFiscais;
};

// A batch and the queries of its receipt follow the first invoice: its layout, model and state.
class TNFeBatchService : public TNFeInvoiceService {
 protected:
  using TNFeInvoiceService::TNFeInvoiceService;

  TzdlVersaoDF RequestVersion() const override;
  // Takes the authorisation service's layout where there is one, else that of the older reception service.
  void LookUpBatchAddress(TLayOut authorisation, TLayOut reception);

  // Raises when the protocol was issued for another text than the one that was signed here.
  void CheckDigest(const NotaFiscal& invoice, std::string_view digVal) const;
  // Attaches the protocol, and saves as configured.
  void StoreProcessed(NotaFiscal& invoice, std::string_view protocolXml) const;
  // The refusal that an answer gave to a settled invoice, which keeps its own protocol.
  struct Refusal {
    int32_t cStat = 0;
    std::string xMotivo;
  };
  using Refusals = std::map<const NotaFiscal*, Refusal>;

  // True when an invoice of the batch is confirmed and was not refused. Msg then lists the others, if any, each with
  // its status and reason, or with those of its refusal.
  bool ReportUnconfirmed(const Refusals& refusals = {});
};

}  // namespace orsel
