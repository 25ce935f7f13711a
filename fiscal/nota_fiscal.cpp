#include "fiscal/nota_fiscal.h"

#include <fmt/format.h>

#include "document/signature_template.h"
#include "document/xml/namespaces.h"
#include "fiscal/ini/invoice_ini.h"
#include "fiscal/invoice_file.h"
#include "fiscal/report/danfe_report.h"
#include "fiscal/rules/business_rules.h"
#include "fiscal/unsigned_content.h"
#include "fiscal/vuro_nfe.h"
#include "foundation/files.h"
#include "foundation/text.h"
#include "foundation/xml_text.h"
#include "platform/code_page.h"
#include "security/xml_document.h"
#include "security/xml_signature.h"

namespace orsel {
namespace {

constexpr std::string_view kSignedElementEnd = "</infNFe>";
// The business rules take the authority to receive the invoice this long after the check.
constexpr std::chrono::minutes kTimeToReception{5};

// Where the signed element ends, and the supplement and the signature begin.
size_t EndOfSignedElement(std::string_view xml) {
  const size_t offset = xml.rfind(kSignedElementEnd);
  if (offset == xml.npos)
    throw EVuroNFeException(fmt::format("Não encontrei final do elemento: {}", kSignedElementEnd));
  return offset + kSignedElementEnd.size();
}

// Whether the text begins with the NFe element and the declaration of its namespace, as the writer makes it. Such a
// text is a document of its own, and need not be parsed twice.
bool IsInvoiceDocument(std::string_view xml) {
  const std::string_view declaration = GetXmlDeclaration(xml);
  if (xml.starts_with(declaration)) xml.remove_prefix(declaration.size());
  return xml.starts_with(fmt::format("<NFe {}", kNFeNamespaceAttribute));
}

std::string NoInvoiceElementMessage() {
  return fmt::format("Elemento NFe do namespace \"{}\" não encontrado", kNFeNamespace);
}

}  // namespace

NotaFiscal::NotaFiscal(TVuroNFe& component) : FComponent(component) {
  const TConfiguracoesNFe& settings = component.Configuracoes;
  NFe.infNFe.SetVersao(VersaoDFToFloat(settings.Geral.VersaoDF));
  NFe.Ide.modelo = settings.Geral.ModeloDFCodigo();
  NFe.Ide.tpNF = TzdlTipoNFe::tnSaida;
  NFe.Ide.indPag = TzdlIndicadorPagamento::ipVista;
  NFe.Ide.verProc = "VuroNFe";
  NFe.Ide.tpAmb = settings.WebServices.Ambiente;
  NFe.Ide.tpEmis = settings.Geral.FormaEmissao;
  if (component.DANFE()) NFe.Ide.tpImp = component.DANFE()->TipoDANFE();
  NFe.Emit.EnderEmit.nro = "SEM NUMERO";
}

std::string NotaFiscal::NumID() const { return DigitsOnly(NFe.infNFe.ID); }

bool NotaFiscal::Confirmada() const { return TVuroNFe::CstatConfirmada(cStat()); }

bool NotaFiscal::Processada() const { return TVuroNFe::CstatProcessado(cStat()); }

bool NotaFiscal::Cancelada() const { return TVuroNFe::CstatCancelada(cStat()); }

// Writing and reading

void NotaFiscal::SetXMLOriginal(std::string_view xml) {
  FXMLOriginal = EnsureUtf8Xml(xml);
  FXMLAssinado = XmlHasSignature(FXMLOriginal) ? std::string_view(FXMLOriginal) : std::string_view();
}

void NotaFiscal::RunWriter(bool withTxt) {
  const TConfiguracoesNFe& settings = FComponent.Configuracoes;
  TGeradorOpcoes& elements = NFeW.Gerador.Opcoes;
  elements.FormatoAlerta = settings.Geral.FormatoAlerta();
  elements.RetirarAcentos = settings.Geral.RetirarAcentos;
  elements.RetirarEspacos = settings.Geral.RetirarEspacos;
  elements.IdentarXML = settings.Geral.IdentarXML;
  NFeW.Opcoes.NormatizarMunicipios = settings.Arquivos.NormatizarMunicipios;
  NFeW.Opcoes.PathArquivoMunicipios = settings.Arquivos.PathArquivoMunicipios;
  NFeW.Opcoes.CamposFatObrigatorios = settings.Geral.CamposFatObrigatorios;
  NFeW.Opcoes.ForcarGerarTagRejeicao938 = settings.Geral.ForcarGerarTagRejeicao938;
  NFeW.Opcoes.GerarTXTSimultaneamente = withTxt;
  if (!withTxt) {
    TimeZoneConfInstance() = settings.WebServices.TimeZoneConf;
    NFeW.IdCSRT = settings.RespTec.IdCSRT;
    NFeW.CSRT = settings.RespTec.CSRT;
  }
  NFeW.GerarXml();
  FAlertas = JoinLines(NFeW.Gerador.ListaDeAlertas);
}

void NotaFiscal::TakeWrittenXml(const std::string& previousId) {
  SetXMLOriginal(NFeW.Gerador.ArquivoFormatoXML);
  if (!NomeArq.empty() && NFe.infNFe.ID != previousId) NomeArq = CalcularNomeArquivoCompleto({}, FolderPart(NomeArq));
}

const std::string& NotaFiscal::GerarXML() {
  const std::string previousId = NFe.infNFe.ID;
  RunWriter(/*withTxt=*/false);
  TakeWrittenXml(previousId);
  return FXMLOriginal;
}

std::string NotaFiscal::GerarTXT() {
  const std::string previousId = NFe.infNFe.ID;
  RunWriter(/*withTxt=*/true);
  if (!IsSigned()) TakeWrittenXml(previousId);
  return NFeW.Gerador.ArquivoFormatoTXT;
}

bool NotaFiscal::LerXML(std::string_view xml) {
  SetXMLOriginal(xml);
  const std::string namespaceAttribute = fmt::format(" {}", kNFeNamespaceAttribute);
  NFeR.Leitor.SetArquivo(RemoveAllOccurrences(namespaceAttribute, DecodeAccentEntities(FXMLOriginal)));
  return NFeR.LerXml();
}

bool NotaFiscal::LerArqIni(std::string_view iniString) {
  const TConfiguracoesNFe& settings = FComponent.Configuracoes;
  ReadInvoiceIni(iniString, {settings.Geral.VersaoDF, settings.Geral.FormaEmissao, settings.WebServices.Ambiente}, NFe);
  GerarXML();
  return true;
}

std::string NotaFiscal::GerarNFeIni() const { return WriteInvoiceIni(NFe); }

// Signing and checking

const std::string& NotaFiscal::XMLAssinado() {
  if (!IsSigned()) Assinar();
  return FXMLAssinado;
}

void NotaFiscal::Assinar() {
  TDFeSSL& ssl = FComponent.SSL;
  NFeR.RequireKnownCodes();
  if (!ssl.AntesDeAssinar) ssl.ValidarCNPJCertificado(NFe.Emit.CNPJCPF);

  std::string xml = SignGenerated();
  // A protocol names the digest of the text that it was given for: a changed text has none yet, and the proof of the
  // earlier one stays in its file.
  const TProcNFe& protocol = NFe.procNFe;
  if (!protocol.nProt.empty() && !protocol.digVal.empty() && protocol.digVal != NFe.signature.DigestValue) {
    NFe.procNFe.Assign(TProcNFe());
    xml = SignGenerated();
  }

  // The QR code needs the digest, and goes into the signed text so that not a byte of what was signed can change.
  if (NFe.Ide.modelo == kModelNFCe) xml.insert(EndOfSignedElement(xml), WriteSupplement());
  FXMLOriginal = EnsureUtf8Xml(xml);
  FXMLAssinado = FXMLOriginal;
  SaveSigned();
}

std::string NotaFiscal::SignGenerated() {
  // What an earlier signing left in the model is no part of the text to sign.
  NFe.signature.Clear();
  if (NFe.Ide.modelo == kModelNFCe) NFe.infNFeSupl.qrCode.clear();

  std::string xml = FComponent.SSL.Assinar(GerarXML(), "NFe", "infNFe");
  TLeitor signatureReader;
  signatureReader.BorrowArquivo(std::string_view(xml).substr(EndOfSignedElement(xml)));
  NFe.signature.ReadFrom(signatureReader);
  return xml;
}

std::string NotaFiscal::WriteSupplement() {
  const double version = NFe.infNFe.Versao();
  NFe.infNFeSupl.qrCode = FComponent.GetURLQRCode(QrCodeData::Of(NFe));
  if (version >= 4) NFe.infNFeSupl.urlChave = FComponent.GetURLConsultaNFCe(NFe.Ide.cUF, NFe.Ide.tpAmb, version);
  std::string supplement = NFeW.GerarInfNFeSupl();
  FAlertas = JoinLines(NFeW.Gerador.ListaDeAlertas);
  return supplement;
}

void NotaFiscal::SaveSigned() const {
  const TArquivosConfNFe& files = FComponent.Configuracoes.Arquivos;
  if (!files.Salvar || files.SalvarApenasNFeProcessadas) return;
  StoreInvoiceFile(FComponent, NomeArq.empty() ? CalcularNomeArquivoCompleto() : NomeArq, FXMLAssinado,
                   InvoiceStanding::signedOnly);
}

// The NFe element as a document of its own, also out of a processed invoice, whatever prefix it has and wherever its
// namespace is declared. A text that cannot be read is given as it is, so that the validator says why. Nothing when
// there is no NFe of the layout's namespace.
std::optional<std::string> NotaFiscal::InvoiceElement() const {
  const std::string& xml = IsSigned() ? FXMLAssinado : FXMLOriginal;
  if (IsInvoiceDocument(xml)) return xml;
  const XmlDocument document(xml);
  if (!document) return xml;
  // The first NFe, as the reader and the batch take it, must be the layout's: no other stands in for it.
  const xmlNode* invoice = FindElement(document.Root(), "NFe");
  if (!invoice || !IsElement(*invoice, "NFe", kNFeNamespace)) return std::nullopt;
  if (invoice == &document.Root()) return xml;
  return XmlDocument::CopyOf(*invoice).OneLineText(DeclaresUtf8(xml), EmptyElements::selfClosing);
}

void NotaFiscal::Validar() {
  const double version = NFe.infNFe.Versao();
  const TzdlModeloDF model = StrToModeloDF(std::to_string(NFe.Ide.modelo));
  const TLayOut layout = TVuroNFe::EhAutorizacao(FloatToVersaoDF(version), model, NFe.Ide.cUF)
                             ? TLayOut::LayNfeAutorizacao
                             : TLayOut::LayNfeRecepcao;
  const auto invoice = InvoiceElement();
  const XmlVerdict verdict = invoice ? FComponent.SSL.Validar(*invoice, FComponent.GerarNomeArqSchema(layout, version))
                                     : XmlVerdict{false, NoInvoiceElementMessage()};
  if (verdict) return;

  FErroValidacao = fmt::format("Falha na validação dos dados da nota: {}\r\n{}", NFe.Ide.nNF, FAlertas);
  FErroValidacaoCompleto = FErroValidacao + kCrLf + verdict.MsgErro;
  throw EVuroNFeException(FComponent.Configuracoes.Geral.ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
}

bool NotaFiscal::VerificarAssinatura() {
  const auto invoice = InvoiceElement();
  XmlVerdict verdict =
      invoice ? FComponent.SSL.VerificarAssinatura(*invoice, "infNFe") : XmlVerdict{false, NoInvoiceElementMessage()};
  if (verdict && MayHideUnsignedContent(FXMLOriginal)) verdict = {false, ChangedContentMessage("infNFe")};
  if (!verdict) {
    FErroValidacao = fmt::format("Falha na validação da assinatura da nota: {}\r\n{}", NFe.Ide.nNF, verdict.MsgErro);
  }
  return verdict.valid;
}

bool NotaFiscal::ValidarRegrasdeNegocios() {
  const TConfiguracoesNFe& settings = FComponent.Configuracoes;
  const std::string errors = BusinessRuleErrors(NFe, {.cUF = settings.WebServices.UFCodigo(),
                                                      .environment = settings.WebServices.Ambiente,
                                                      .emissionForm = settings.Geral.FormaEmissao,
                                                      .time = DateTime::Now() + kTimeToReception});
  FErroRegrasdeNegocios =
      errors.empty() ? "" : fmt::format("Erro(s) nas Regras de negócios da nota: {}\r\n{}", NFe.Ide.nNF, errors);
  return errors.empty();
}

// Files

std::string NotaFiscal::DefaultFileName() const {
  const std::string key = NumID();
  if (key.empty()) throw EVuroNFeException("ID Inválido. Impossível Salvar XML");
  return key + "-nfe.xml";
}

std::string NotaFiscal::CalcularNomeArquivoCompleto(std::string_view nomeArquivo, std::string_view path) const {
  std::string name = nomeArquivo.empty() ? DefaultFileName() : std::string(nomeArquivo);
  if (!FolderPart(name).empty()) return name;
  if (!path.empty()) return WithTrailingBackslash(path) + name;
  TArquivosConfNFe& files = FComponent.Configuracoes.Arquivos;
  return WithTrailingBackslash(files.GetPathNFe(files.FolderDate(NFe.Ide.dEmi), NFe.Emit.CNPJCPF, NFe.Ide.modelo)) +
         name;
}

bool NotaFiscal::GravarXML(std::string_view nomeArquivo, std::string_view path) {
  // Generating may rename NomeArq, which the arguments may view.
  const std::string name(nomeArquivo);
  const std::string folder(path);
  if (FXMLOriginal.empty()) GerarXML();
  NomeArq = CalcularNomeArquivoCompleto(name, folder);
  return FComponent.Gravar(NomeArq, FXMLOriginal);
}

bool NotaFiscal::GravarTXT(std::string_view nomeArquivo, std::string_view path) {
  NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, path);
  const std::string txt = GerarTXT();
  return FComponent.GravarBytes(WithExtension(NomeArq, ".txt"), ToAnsi(txt));
}

bool NotaFiscal::GravarStream(Bytes& stream) {
  stream = FXMLOriginal.empty() ? GerarXML() : FXMLOriginal;
  return true;
}

// Printing and mailing

void NotaFiscal::Imprimir() { FComponent.RequireDANFE().ImprimirDANFE(&NFe); }

void NotaFiscal::ImprimirPDF() { FComponent.RequireDANFE().ImprimirDANFEPDF(&NFe); }

void NotaFiscal::EnviarEmail(EmailRequest email, bool enviaPDF) {
  if (!FComponent.MAIL) throw EVuroNFeException(kNoMailComponent);
  GravarStream(email.StreamNFe.emplace());
  email.NomeArq = DefaultFileName();
  if (enviaPDF && FComponent.DANFE()) {
    ImprimirPDF();
    email.Anexos.push_back(FComponent.RequireDANFE().ArquivoPDF());
  }
  FComponent.EnviarEmail(email);
}

}  // namespace orsel
