#include "fiscal/services/invoice_service.h"

#include <fmt/format.h>

#include "document/states.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/files.h"

namespace orsel {

bool TNFeInvoiceService::IsSettled(const NotaFiscal& invoice) { return invoice.Confirmada() || invoice.Cancelada(); }

std::string_view TNFeInvoiceService::InvoiceElement(std::string_view xml) {
  TLeitor leitor;
  leitor.BorrowArquivo(xml);
  return leitor.rExtrai(1, "NFe");
}

void TNFeInvoiceService::RaiseDigestMismatch(const NotaFiscal& invoice) {
  throw EVuroNFeException(fmt::format("DigestValue do documento {} não confere.", invoice.NumID()));
}

void TNFeInvoiceService::AttachProtocol(NotaFiscal& invoice, std::string_view protocolXml,
                                        std::string_view versao) const {
  TProcNFe processed;
  processed.XML_NFe = InvoiceElement(invoice.XMLAssinado());
  // Another issuer's nfeProc may declare the namespace on its root alone. Repeating it leaves the signature intact.
  if (processed.XML_NFe.starts_with("<NFe>")) {
    processed.XML_NFe.insert(std::string_view("<NFe").size(), fmt::format(" {}", kNFeNamespaceAttribute));
  }
  processed.XML_prot = protocolXml;
  processed.Versao = versao;

  const std::string xml = Generate(processed);
  if (xml.empty()) throw EVuroNFeException(fmt::format("Falha ao gerar o nfeProc do documento {}.", invoice.NumID()));
  invoice.SetXMLOriginal(xml);
}

void TNFeInvoiceService::SaveInvoice(NotaFiscal& invoice, InvoiceStanding standing) const {
  const std::string defaultName = invoice.CalcularNomeArquivoCompleto();
  if (invoice.NomeArq != defaultName && FileExists(invoice.NomeArq)) {
    StoreInvoiceFile(FVuroNFe, invoice.NomeArq, invoice.XMLOriginal(), standing);
  }
  invoice.NomeArq = defaultName;
  StoreInvoiceFile(FVuroNFe, defaultName, invoice.XMLOriginal(), standing);
}

TzdlVersaoDF TNFeBatchService::RequestVersion() const {
  return FNotasFiscais.empty() ? TNFeInvoiceService::RequestVersion()
                               : FloatToVersaoDF(FNotasFiscais[0].NFe.infNFe.Versao());
}

void TNFeBatchService::LookUpBatchAddress(TLayOut authorisation, TLayOut reception) {
  TzdlModeloDF modelo = FConfiguracoes.Geral.ModeloDF;
  if (!FNotasFiscais.empty()) {
    const TIde& ide = FNotasFiscais[0].NFe.Ide;
    modelo = StrToModeloDF(std::to_string(ide.modelo));
    FcUF = ide.cUF;
    if (ide.tpAmb != FTpAmb) {
      throw EVuroNFeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
    }
  }
  FLayout = TVuroNFe::EhAutorizacao(RequestVersion(), modelo, FcUF) ? authorisation : reception;
  LookUpAddress(modelo, FVuroNFe.ServingAuthority(UFSiglaFromCode(FcUF)), FTpAmb);
}

void TNFeBatchService::CheckDigest(const NotaFiscal& invoice, std::string_view digVal) const {
  if (FConfiguracoes.Geral.ValidarDigest && !digVal.empty() && digVal != invoice.NFe.signature.DigestValue) {
    RaiseDigestMismatch(invoice);
  }
}

bool TNFeBatchService::ReportUnconfirmed(const Refusals& refusals) {
  bool anyConfirmed = false;
  std::string unconfirmed;
  for (const NotaFiscal& invoice : FNotasFiscais) {
    const auto refusal = refusals.find(&invoice);
    if (refusal != refusals.end()) {
      unconfirmed += fmt::format("{}->{}-{}\r\n", invoice.NFe.Ide.nNF, refusal->second.cStat, refusal->second.xMotivo);
    } else if (invoice.Confirmada()) {
      anyConfirmed = true;
    } else {
      unconfirmed += fmt::format("{}->{}-{}\r\n", invoice.NFe.Ide.nNF, invoice.cStat(), invoice.Msg());
    }
  }
  if (!unconfirmed.empty()) FMsg = "Nota(s) não confirmadas:\r\n" + unconfirmed;
  return anyConfirmed;
}

void TNFeBatchService::StoreProcessed(NotaFiscal& invoice, std::string_view protocolXml) const {
  AttachProtocol(invoice, protocolXml, FVersaoServico);
  if (FConfiguracoes.Arquivos.Salvar) SaveInvoice(invoice, InvoiceStanding::justProcessed);
}

}  // namespace orsel
