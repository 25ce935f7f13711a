// Checks the numbers of Brazilian documents. An invalid number is no failure: it is reported by a Portuguese message,
// and an empty message means valid.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/check_digit.h"
#include "foundation/component.h"

namespace orsel {

enum class TVuroValTipoDocto {
  docCPF,
  docCNPJ,
  docUF,
  docInscEst,
  docNumCheque,
  docPIS,
  docCEP,
  docCartaoCredito,
  docSuframa,
  docGTIN,
  docRenavam,
  docEmail,
  docCNH,
  docPrefixoGTIN,
};

// These ignore ".", "/" and "-", and fill nothing with zeros.
std::string DocumentErrorMessage(TVuroValTipoDocto kind, std::string_view document, std::string_view complement = {});
std::string CpfErrorMessage(std::string_view document);
std::string CnpjErrorMessage(std::string_view document);
std::string CnpjCpfErrorMessage(std::string_view document);  // a CNPJ when it has more than 11 digits
std::string InscEstErrorMessage(std::string_view ie, std::string_view uf);
std::string GtinErrorMessage(std::string_view document);
std::string GtinPrefixErrorMessage(std::string_view document);

using TVuroValidadorMsg = std::function<void(const std::string& mensagem)>;

class TVuroValidador : public TVuroComponent {
 public:
  TVuroValTipoDocto TipoDocto = TVuroValTipoDocto::docCPF;
  std::string Complemento;  // the state of a CEP or a state registration, in capitals
  std::string IgnorarChar = "./-";
  bool AjustarTamanho = false;  // fill with zeros on the left, or cut, to the length of the kind
  bool ExibeDigitoCorreto = false;
  bool PermiteVazio = false;
  bool RaiseExcept = false;
  TVuroValidadorMsg OnMsgErro;
  TVuroCalcDigito Modulo;  // left as the last check set it

  const std::string& Documento() const { return FDocumento; }
  void SetDocumento(std::string_view value);

  bool Validar();
  // The document in its usual written form, valid or not.
  std::string Formatar() const;

  // The document without the ignored characters, and with the zeros that the check put in front.
  const std::string& DoctoValidado() const { return FDocto; }
  const std::string& MsgErro() const { return FMsgErro; }
  const std::string& DigitoCalculado() const { return FDigitoCalculado; }

 private:
  std::string CleanDocument() const;
  bool FitsDigits(int count);
  std::string DigitOf(std::string_view text);
  std::string TwoDigitsOf(std::string_view text);
  std::string ExpectDigits(std::string computed, size_t offset, std::string_view message, std::string_view suffix);

  // Each returns the message.
  std::string Check();
  std::string CheckCpf();
  std::string CheckCnpj();
  std::string CheckInscEst();
  std::string CheckCheque();
  std::string CheckPis();
  std::string CheckCep();
  std::string CheckCardNumber();
  std::string CheckSuframa();
  std::string CheckGtin();
  std::string CheckGtinPrefix();
  std::string CheckRenavam();

  std::string FDocumento;
  std::string FDocto;
  std::string FMsgErro;
  std::string FDigitoCalculado;
};

}  // namespace orsel
