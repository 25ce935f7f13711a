// The authority's answers, each given to the service that waits for it. The first byte chooses the service.
#include <fmt/format.h>

#include "fiscal/vuro_nfe.h"
#include "foundation/binary.h"
#include "foundation/compression.h"
#include "foundation/text.h"
#include "fuzz/targets.h"
#include "tests/document/messages/fixtures.h"
#include "tests/support/sample_invoices.h"

namespace orsel::fuzz {
namespace {

using namespace test;

// The value is the number that AnswerSeeds puts in front of an answer and TreatAnswer reads back.
// Reordering the entries sends stored inputs to another service, and `count`, being the number of
// choices, has to stay last.
enum class Service {
  status,
  batch,
  synchronousBatch,
  receipt,
  consultation,
  event,
  disabling,
  registry,
  securityCodes,
  distribution,
  distributedDocument,  // the input is one document, packed here: mutations cannot see through gzip
  count,
};

constexpr char kReason[] = "Emissao indevida por erro do operador";
constexpr char kReceipt[] = "351000000000001";

// The invoice that the answers speak of: it has the key and the digest of the fixtures.
const std::string& SignedInvoice() {
  // Built on first use and kept for later runs, since each run that needs an invoice loads the
  // same text.
  static const std::string xml = [] {
    TNFe nfe = SampleNFe();
    nfe.Det.Delete(1);
    // The totals come after the deletion, or they would still include the removed item.
    SumTotals(nfe);
    nfe.Ide.serie = 1;
    nfe.Ide.nNF = 123;
    nfe.Ide.cNF = 87654321;
    return ReplaceAll(WriteInvoice(nfe), "</NFe>", SomeSignatureXml() + "</NFe>");
  }();
  return xml;
}

std::string Envelope(std::string_view message) {
  return fmt::format("<env:Envelope><env:Body><nfeResultMsg>{}</nfeResultMsg></env:Body></env:Envelope>", message);
}

std::string Distributed(BytesView document) {
  // The same packed document stands in four docZip elements, each under another schema name, so
  // one input is offered as invoice summary, whole invoice, event summary and whole event. The
  // highest NSU, 4, equals ultNSU and maxNSU below.
  const std::string batch =
      fmt::format(R"(<loteDistDFeInt><docZip NSU="1" schema="resNFe_v1.01.xsd">{0}</docZip>)"
                  R"(<docZip NSU="2" schema="procNFe_v4.00.xsd">{0}</docZip>)"
                  R"(<docZip NSU="3" schema="resEvento_v1.01.xsd">{0}</docZip>)"
                  R"(<docZip NSU="4" schema="procEventoNFe_v1.00.xsd">{0}</docZip></loteDistDFeInt>)",
                  EncodeBase64(GZipBytes(document)));
  const std::string head =
      Status("138", "Localizado") + Fields({{"dhResp", kMomentText}, {"ultNSU", "4"}, {"maxNSU", "4"}});
  return fmt::format(
      "<env:Envelope><env:Body><nfeDistDFeInteresseResult>{}</nfeDistDFeInteresseResult></env:Body>"
      "</env:Envelope>",
      Root("retDistDFeInt", "1.01", head + batch));
}

// Needs no certificate and saves nothing; every request gets `answer`.
void Configure(TVuroNFe& component, BytesView answer) {
  // Static, so that all runs share one folder instead of making one each.
  static const TempFolder folder;
  TConfiguracoesNFe& settings = component.Configuracoes;
  settings.Geral.SetSSLLib(TSSLLib::libOpenSSL);
  settings.Geral.Salvar = settings.Arquivos.Salvar = false;
  settings.Arquivos.SetPathSalvar(folder.Path());
  settings.Arquivos.SetPathSchemas(SourcePath("tests/support/schemas"));
  // Params is a list of lines in INI form: each section's heading has to come before its
  // "service=address" lines. Every layout from 0 up to LayNFCeEPEC gets an address, while the
  // reply itself comes from OnTransmit.
  for (const char* section : {"[NFe_SP_H]", "[NFCe_SP_H]", "[NFe_AN_H]"}) {
    settings.WebServices.Params.emplace_back(section);
    for (int layout = 0; layout <= static_cast<int>(TLayOut::LayNFCeEPEC); ++layout) {
      settings.WebServices.Params.push_back(
          fmt::format("{}=https://localhost/", LayOutToServiceName(static_cast<TLayOut>(layout))));
    }
  }
  // Takes the place of signing: the fixture signature goes before the last end tag, thus inside
  // the root element. The text must hold an end tag, because insert throws at npos.
  component.SSL.AntesDeAssinar = [](std::string& xml, auto&&...) { xml.insert(xml.rfind("</"), SomeSignatureXml()); };
  // The lambda holds a view, so the answer's bytes must outlive the component's requests. The two
  // numeric results are left as they arrive.
  component.OnTransmit = [answer](auto&, auto&, auto&, auto&, std::string& reply, int32_t&, int32_t&) {
    reply = answer;
  };
}

bool Ask(Service service, BytesView answer) {
  // A new component for each input keeps one answer's effects on it out of the next run; the
  // temporary folder and the invoice text are reused.
  TVuroNFe component;
  Configure(component, answer);
  TWebServices& services = component.WebServices;
  const auto loadInvoice = [&] { component.NotasFiscais.LoadFromString(SignedInvoice()); };

  switch (service) {
    case Service::status: return services.StatusServico.Executar();
    case Service::batch:
    case Service::synchronousBatch:
      // Both kinds of batch need a loaded invoice to send and differ here only in Sincrono, which
      // must be set before Executar.
      loadInvoice();
      services.Enviar.SetLote("1");
      services.Enviar.Sincrono = service == Service::synchronousBatch;
      return services.Enviar.Executar();
    case Service::receipt:
      loadInvoice();
      services.Retorno.SetRecibo(kReceipt);
      return services.Retorno.Executar();
    case Service::consultation:
      loadInvoice();
      component.Configuracoes.Geral.AtualizarXMLCancelado = true;
      services.Consulta.SetNFeChave(kNFeKey);
      return services.Consulta.Executar();
    case Service::event: {
      TInfEvento& letter = component.EventoNFe.Evento.New().InfEvento;
      letter.tpEvento = TzdlTpEvento::teCCe;
      letter.chNFe = kNFeKey;
      letter.nSeqEvento = 2;
      letter.CNPJ = kCnpj;
      letter.dhEvento = kMoment;
      letter.detEvento.xCorrecao = kReason;
      return component.EnviarEvento(1);
    }
    // Asks for numbers 10 to 12 of series 1; the seed's nNFIni is 10 as well.
    case Service::disabling: return services.Inutiliza(kCnpj, kReason, 2024, 55, 1, 10, 12);
    case Service::registry: services.ConsultaCadastro.SetCNPJ(kCnpj); return services.ConsultaCadastro.Executar();
    case Service::securityCodes:
      component.Configuracoes.Geral.ModeloDF = TzdlModeloDF::moNFCe;
      return component.AdministrarCSC("11222333", TzdlIndOperacao::ioConsultaCSC, 0, "");
    // Serves distribution and distributedDocument alike: the request is the same, and only the
    // making of the answer differs.
    default: return component.DistribuicaoDFePorUltNSU(35, kCnpj, "0");
  }
}

bool TreatAnswer(BytesView input) {
  const auto service = static_cast<Service>(TakeChoice(input, static_cast<size_t>(Service::count)));
  // The packed text is a temporary that lives to the end of this return statement, long enough for
  // the view that Ask passes on.
  return service == Service::distributedDocument ? Ask(service, Distributed(input)) : Ask(service, input);
}

// Gives each service at least one well-formed answer. Where an answer names a receipt, an invoice
// key or a number range, it uses the values that Ask puts in the request, so that mutations start
// from answers that match.
std::vector<Bytes> AnswerSeeds() {
  using enum Service;
  std::vector<Bytes> seeds;
  const auto add = [&](Service service, BytesView input) {
    seeds.push_back(WithChoice(static_cast<size_t>(service), input));
  };
  // For answers inside nfeResultMsg with version 4.00. Distribution replies have a wrapper of
  // their own, built by Distributed, and so go through `add`.
  const auto answer = [&](Service service, std::string_view root, const std::string& content) {
    add(service, Envelope(Root(root, "4.00", content)));
  };
  const std::string received = Fields({{"cUF", "35"}, {"dhRecbto", kMomentText}});
  const std::string protocol = ProtNFe(kNFeKey, "100");
  const std::string cancellation = ProcEventoNFe("110111", Fields({{"nProt", "1"}, {"xJust", kReason}}));
  const std::string key = Fields({{"chNFe", kNFeKey}});
  const std::string summary = Root(
      "resNFe", "1.01", key + Fields({{"CNPJ", kCnpj}, {"dhEmi", kMomentText}, {"vNF", "1.50"}, {"cSitNFe", "1"}}));

  answer(status, "retConsStatServ", Status("107", "Em operação") + received + Fields({{"tMed", "1"}}));
  answer(batch, "retEnviNFe",
         Status("103", "Recebido") + received + Fields({{"infRec", Fields({{"nRec", kReceipt}, {"tMed", "1"}})}}));
  answer(synchronousBatch, "retEnviNFe", Status("104", "Processado") + received + protocol);
  answer(receipt, "retConsReciNFe", Fields({{"nRec", kReceipt}}) + Status("104", "Processado") + received + protocol);
  answer(consultation, "retConsSitNFe", Status("100", "Autorizado") + received + key + protocol);
  answer(consultation, "retConsSitNFe", Status("101", "Cancelado") + received + key + protocol + cancellation);
  answer(event, "retEnvEvento",
         Fields({{"idLote", "1"}}) + Status("128", "Processado") + RetEvento("110110", "135", ""));
  answer(disabling, "retInutNFe",
         Fields({{"infInut", Status("102", "Homologado") + received + Fields({{"nNFIni", "10"}, {"nProt", "1"}})}}));
  const std::string taxpayer = Fields({{"CNPJ", kCnpj}, {"dIniAtiv", "2020-01-31"}, {"ender", "<CEP>1001000</CEP>"}});
  answer(registry, "retConsCad",
         Fields({{"infCons", Status("111", "Encontrado") + Fields({{"dhCons", kMomentText}, {"infCad", taxpayer}})}}));
  answer(
      securityCodes, "retAdmCscNFCe",
      Status("150", "Consulta") + Fields({{"indOp", "1"}, {"dadosCsc", Fields({{"idCsc", "1"}, {"codigoCsc", "A"}})}}));
  // The summary is seeded twice: packed, where a mutation hits the envelope or the Base64 text,
  // and plain, where it changes the document before TreatAnswer packs it.
  add(distribution, Distributed(summary));
  add(distributedDocument, summary);
  add(distributedDocument, cancellation);
  add(distributedDocument, Root("nfeProc", "4.00", SignedInvoice() + protocol));
  add(distributedDocument,
      Root("resEvento", "1.01", key + Fields({{"dhEvento", kMomentText}, {"tpEvento", "110111"}})));
  return seeds;
}

}  // namespace

const Target kAnswer{"answer", TreatAnswer, AnswerSeeds};

}  // namespace orsel::fuzz
