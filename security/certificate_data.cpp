/*
 * Fills a certificate's descriptive fields from its subject and issuer names. The setters store
 * the full name and derive the fields through the static functions, which can also be used alone
 * and share the search for the common name.
 */
#include "security/certificate_data.h"

#include "foundation/text.h"
#include "foundation/validador.h"

namespace orsel {
namespace {

// From just after "CN=" to the end; empty when there is none.
std::string_view FromCommonName(std::string_view name) {
  constexpr std::string_view kMark = "CN=";
  const size_t mark = name.find(kMark);
  return mark == name.npos ? std::string_view() : name.substr(mark + kMark.size());
}

std::string_view CommonNameUpTo(std::string_view name, std::string_view endMark) {
  const std::string_view rest = FromCommonName(name);
  const size_t end = rest.find(endMark);
  // Without the end mark the name stops at the next comma, and without a comma it runs to the end.
  return rest.substr(0, end != rest.npos ? end : rest.find(','));
}

}  // namespace

void TDadosCertificado::SetSubjectName(std::string_view value) {
  if (value == FSubjectName) return;
  FSubjectName = value;
  RazaoSocial = GetRazaoSocialFromSubjectName(FSubjectName);
  CNPJ = GetCNPJFromSubjectName(FSubjectName);
}

void TDadosCertificado::SetIssuerName(std::string_view value) {
  if (value == FIssuerName) return;
  FIssuerName = value;
  Certificadora = GetCertificadoraFromIssuerName(FIssuerName);
}

std::string TDadosCertificado::GetRazaoSocialFromSubjectName(std::string_view subjectName) {
  return std::string(CommonNameUpTo(subjectName, ":"));
}

std::string TDadosCertificado::GetCNPJFromSubjectName(std::string_view subjectName) {
  const std::string_view rest = FromCommonName(subjectName);
  const size_t colon = rest.find(':');
  if (colon == rest.npos) return {};
  // A CPF has 11 digits, so the 14 characters may take in the start of the next field, such as
  // ",OU", which DigitsOnly drops.
  const std::string number = DigitsOnly(LeftChars(rest.substr(colon + 1), 14));
  // A number that passes neither check gives an empty result.
  return CnpjErrorMessage(number).empty() || CpfErrorMessage(number).empty() ? number : std::string();
}

std::string TDadosCertificado::GetCertificadoraFromIssuerName(std::string_view issuerName) {
  // "CN=AC EXEMPLO RFB v5" is cut before "RFB" and trimmed to "AC EXEMPLO".
  return std::string(Trim(CommonNameUpTo(issuerName, "RFB")));
}

}  // namespace orsel
