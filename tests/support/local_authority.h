// The local tax authority of tests/support/authority/, running for the lifetime of this object. It accepts the client
// certificate of test_pki.h, and ORSEL_NFE_CA_FILE names the root of its own meanwhile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/environment.h"

namespace orsel::test {

// The authority's schema package when it is there, else the project's permissive schemas. With a trailing separator.
std::string SchemaFolder();

// xmlsec1's verdict on the signature over `signedElement` ("infNFe"), by a certificate of test_pki.h. A reference
// finds that element through its attribute `idAttr`.
testing::AssertionResult SignatureVerifies(std::string_view xml, std::string_view signedElement,
                                           std::string_view idAttr = "Id");

// The services, as the address table names them.
inline constexpr char kStatusService[] = "NfeStatusServico";
inline constexpr char kAuthorisationService[] = "NfeAutorizacao";
inline constexpr char kReceiptService[] = "NfeRetAutorizacao";
inline constexpr char kConsultationService[] = "NfeConsultaProtocolo";
inline constexpr char kDisablingService[] = "NfeInutilizacao";
inline constexpr char kEventService[] = "RecepcaoEvento";

class LocalAuthority {
 public:
  enum class Fault {
    http500,
    soapFault,
    emptyAnswer,
    silence,
    droppedConnection,
    // After these two the request has taken effect all the same.
    cutAnswer,
    droppedAfterServing,
  };

  struct Request {
    std::string section;  // of the address table: "NFCe_SP_H"
    std::string service;
    std::string action;
    std::string body;
  };

  LocalAuthority();

  // A file for Arquivos.IniServicos that sends every state, model and environment here.
  std::string AddressTable() const { return FFolder / "addresses.ini"; }
  std::string Url(std::string_view section, std::string_view service) const;

  // Faults queue up, one for each coming request of the service.
  void FailNext(std::string_view service, Fault fault);
  // What a sound invoice with that number is answered in place of 100: a denial, a rejection, another reason.
  void SetVerdict(int nNF, int cStat, std::string_view reason);
  void AnswerWithWrongDigest(int nNF);
  // Each new receipt is answered 105 that many times.
  void KeepBatchesPending(int queries);
  void AnswerSynchronousBatchesWithReceipt();
  // The distributed document with that NSU is sent cut short, so that it cannot be unpacked.
  void DamageDistributedDocument(int nsu);
  // The distributed document with that NSU is sent with these texts as its NSU and schema attributes.
  void LabelDistributedDocument(int nsu, std::string_view nsuText, std::string_view schema);
  // From now on the QR codes of NFC-e are checked.
  void RegisterCsc(int id, std::string_view code);

  // Oldest first, those that met a fault included.
  std::vector<Request> Requests() const;
  int RequestCount(std::string_view service) const;

 private:
  void Order(const std::string& line);

  TempFolder FFolder;
  ScopedVariable FTrustedRoot;
  BackgroundProcess FServer;
  std::string FPort;
};

}  // namespace orsel::test
