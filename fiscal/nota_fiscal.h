// One invoice of the component: its model, its XML and its file.
//
// An invoice goes from an empty model to generated (XMLOriginal), signed (XMLAssinado) and processed (NFe.procNFe, and
// an nfeProc as its XML). Failures of its own raise EVuroNFeException directly, not through the component's log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/model/nfe.h"
#include "document/reader/nfe_reader.h"
#include "document/writer/nfe_writer.h"
#include "fiscal/email_request.h"
#include "platform/bytes.h"

namespace orsel {

class TVuroNFe;

class NotaFiscal {
 public:
  // Starts with the component's model, layout version, environment and form of emission.
  explicit NotaFiscal(TVuroNFe& component);
  NotaFiscal(const NotaFiscal&) = delete;
  NotaFiscal& operator=(const NotaFiscal&) = delete;

  // Writes the model as XMLOriginal. NomeArq follows a change of the key.
  const std::string& GerarXML();
  // Refreshes XMLOriginal too, unless that is signed.
  std::string GerarTXT();
  // Takes the text as XMLOriginal and reads it into the model. Always true.
  bool LerXML(std::string_view xml);
  // Reads an INI text, or the file it names, over the model and generates the XML. Always true.
  bool LerArqIni(std::string_view iniString);
  // Raises until the invoice has its access key.
  std::string GerarNFeIni() const;

  // Generates and signs, adds the QR code of an NFC-e, and saves as configured. That save loses nothing; see
  // invoice_file.h. A protocol that names another digest than the new signature's is dropped. Raises for an invoice
  // that was read with codes the model does not know.
  void Assinar();
  // These two judge the NFe element alone, and never sign. Validar raises; both leave the reason in ErroValidacao.
  void Validar();
  bool VerificarAssinatura();
  // Checks the model, with the key of its last generation, against the rejection rules that can be decided locally.
  // Those that fail are listed in ErroRegrasdeNegocios.
  bool ValidarRegrasdeNegocios();

  // Through the component's DANFE.
  void Imprimir();
  void ImprimirPDF();
  // Through the component's MAIL, with the XML attached, and the DANFE's PDF when asked for and a DANFE is linked.
  void EnviarEmail(EmailRequest email, bool enviaPDF = true);

  // An empty name is NumID + "-nfe.xml", and an empty folder the configured one; a folder in the name wins.
  std::string CalcularNomeArquivoCompleto(std::string_view nomeArquivo = {}, std::string_view path = {}) const;
  // These two set NomeArq. The TXT file takes the extension ".txt" and is ANSI.
  bool GravarXML(std::string_view nomeArquivo = {}, std::string_view path = {});
  bool GravarTXT(std::string_view nomeArquivo = {}, std::string_view path = {});
  // Replaces the content of `stream` by the XML. Always true.
  bool GravarStream(Bytes& stream);

  // The last XML that was generated, signed or loaded, behind a UTF-8 declaration. Setting it leaves the model alone.
  const std::string& XMLOriginal() const { return FXMLOriginal; }
  void SetXMLOriginal(std::string_view xml);
  const std::string& XML() const { return FXMLOriginal; }
  void SetXML(std::string_view xml) { LerXML(xml); }
  // Runs Assinar first, unless IsSigned.
  const std::string& XMLAssinado();
  void SetXMLAssinado(std::string_view xml) { FXMLAssinado = xml; }
  bool IsSigned() const { return !FXMLAssinado.empty(); }

  // The digits of the Id: the access key, once generated.
  std::string NumID() const;
  // From the protocol.
  int32_t cStat() const { return NFe.procNFe.cStat; }
  const std::string& Msg() const { return NFe.procNFe.xMotivo; }
  bool Confirmada() const;
  bool Processada() const;
  bool Cancelada() const;

  // The writer's alerts of the last generation, one a line.
  const std::string& Alertas() const { return FAlertas; }
  const std::string& ErroValidacao() const { return FErroValidacao; }
  const std::string& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
  const std::string& ErroRegrasdeNegocios() const { return FErroRegrasdeNegocios; }

  TNFe NFe;
  TNFeW NFeW{NFe};
  TNFeR NFeR{NFe};
  std::string NomeArq;

 private:
  void RunWriter(bool withTxt);
  void TakeWrittenXml(const std::string& previousId);
  // Generates and signs, and reads the signature into the model.
  std::string SignGenerated();
  std::string WriteSupplement();
  std::string DefaultFileName() const;
  void SaveSigned() const;
  std::optional<std::string> InvoiceElement() const;

  TVuroNFe& FComponent;
  std::string FXMLOriginal;
  std::string FXMLAssinado;
  std::string FAlertas;
  std::string FErroValidacao;
  std::string FErroValidacaoCompleto;
  std::string FErroRegrasdeNegocios;
};

}  // namespace orsel
