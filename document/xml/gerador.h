// The element writer behind every XML document of the library.
//
// It appends to ArquivoFormatoXML, which the owner clears before each document. Bad data never stops it: each broken
// rule adds a line to ListaDeAlertas and the element is written all the same, whole. The path of open groups and the
// indentation level carry over from one document to the next.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/codes/codes.h"
#include "document/txt/txt_rendering.h"
#include "document/xml/field.h"

namespace orsel {

class FieldText;

inline constexpr char kAlertEmpty[] = "Nenhum valor informado";
inline constexpr char kAlertTooShort[] = "Tamanho menor que o mínimo permitido";
inline constexpr char kAlertTooLong[] = "Tamanho maior que o máximo permitido";
inline constexpr char kAlertInvalid[] = "Conteúdo inválido";

inline constexpr char kDefaultAlertFormat[] = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

struct TGeradorOpcoes {
  char DecimalChar = '.';
  bool SomenteValidar = false;  // fields are checked but not written
  bool IdentarXML = false;
  bool RetirarEspacos = true;
  bool RetirarAcentos = true;
  int NivelIdentacao = 0;
  int TamanhoIdentacao = 3;
  bool SuprimirDecimais = false;          // a whole value is written without decimals
  bool TagVaziaNoFormatoResumido = true;  // "<a/>" rather than "<a></a>"
  std::string FormatoAlerta = kDefaultAlertFormat;
  std::string QuebraLinha;  // carried for the owner
};

// How wCampoCNPJCPF writes a party's document.
struct PartyDocument {
  Occurrence ocorrencias = kRequired;
  bool PreencheZeros = true;  // a short number is padded to 11 or 14 digits
};

class TGerador {
 public:
  // Writes "<" + tag + ">". The tag is a name with its attributes, "/name", or a self-closing text that ends in "/".
  // The ID selects the TXT records. For an element with content, prefer Group.
  void wGrupo(std::string_view tag, std::string_view id = {}, bool identar = true);
  // Raises EConvertError when a date or boolean field is given another kind of value.
  void wCampo(const Field& field, const FieldValue& valor);
  // Appends ready-made XML.
  void wTexto(std::string_view texto) { ArquivoFormatoXML += texto; }

  // As wGrupo and wCampo, with Prefixo before the element's name.
  void wGrupoNFSe(std::string_view tag, std::string_view id = {}, bool identar = true);
  void wCampoNFSe(const Field& field, const FieldValue& valor);

  // The document's digits: as <CPF> when there are 1 to 11 of them, otherwise as <CNPJ>.
  void wCampoCNPJCPF(std::string_view idCNPJ, std::string_view idCPF, std::string_view document,
                     PartyDocument options = {});
  // For a country other than Brazil the element is written empty.
  void wCampoCNPJ(std::string_view id, std::string_view cnpj, int cPais, Occurrence ocorrencias);
  void wCampoCPF(std::string_view id, std::string_view cpf, int cPais, Occurrence ocorrencias);

  // A blank message adds nothing.
  void wAlerta(std::string_view id, std::string_view tag, std::string_view descricao, std::string_view alerta);
  void wAlerta(const Field& field, std::string_view alerta) { wAlerta(field.ID, field.TAG, field.Descricao, alerta); }

  // Starts a TXT rendering by a layout from LayoutTXTDaVersao. With an empty layout, the default, there is none.
  void SetLayoutArquivoTXT(std::string_view layout) { FTxt = TxtRendering(layout); }
  // Opens the records of a group, and fills one of their slots. wGrupo and wCampo do so themselves.
  void gtNivel(std::string_view id) { FTxt.Open(id); }
  void gtCampo(std::string_view tag, std::string_view conteudo) { FTxt.Fill(tag, conteudo); }
  // Ends the rendering and puts it into ArquivoFormatoTXT.
  void gtAjustarRegistros(std::string_view documentId);

  // Saves the XML or the TXT in ANSI, but XML that declares UTF-8 in UTF-8. Raises EFileError.
  bool SalvarArquivo(std::string_view caminhoArquivo,
                     TzdlFormatoGravacao formatoGravacao = TzdlFormatoGravacao::fgXML) const;

  std::string ArquivoFormatoXML;
  std::string ArquivoFormatoTXT;
  std::vector<std::string> ListaDeAlertas;
  TGeradorOpcoes Opcoes;
  std::string TagNivel;  // the start tags of the open groups, which alerts quote
  std::string Prefixo;
  // Lists of tag beginnings, as in "|one|two|": those that stay out of TagNivel, and those that lower the indentation.
  std::string IgnorarTagNivel;
  std::string IgnorarTagIdentacao;

 private:
  friend class Group;

  void OpenTxtRecords(std::string_view tag, std::string_view id);
  void TrackPath(std::string_view tag);
  void CheckSize(const Field& field, const FieldValue& valor, const FieldText& content);
  void WriteElement(const Field& field, const FieldText& content);
  void WriteNationalDocument(const Field& field, std::string_view document, int cPais,
                             bool (*isValid)(std::string_view));
  void BeginLine();
  void EndLine();

  TxtRendering FTxt;
};

// An open element. When it goes out of scope the element is closed, and later fields belong to the TXT records of the
// enclosing group again.
class [[nodiscard]] Group {
 public:
  // The tag is the element's name, with any attributes behind it.
  Group(TGerador& out, std::string_view tag, std::string_view id = {});
  ~Group() noexcept(false);
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

 private:
  TGerador& FOut;
  std::string FClosingTag = "/";
  TxtRendering::Level FEnclosingLevel;
  int FExceptionsInFlight;
};

}  // namespace orsel
