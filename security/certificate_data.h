#pragma once

#include <string>
#include <string_view>

#include "foundation/date_time.h"
#include "foundation/owning_list.h"

namespace orsel {

enum class TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };

// What a certificate says about itself and its holder.
class TDadosCertificado {
 public:
  std::string ThumbPrint;
  std::string Certificadora;
  std::string CNPJ;  // or a person's CPF
  DateTime DataVenc;
  std::string NumeroSerie;
  std::string RazaoSocial;
  TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
  std::string DERBase64;

  void Clear() { *this = {}; }

  // A new value also sets RazaoSocial and CNPJ.
  const std::string& SubjectName() const { return FSubjectName; }
  void SetSubjectName(std::string_view value);
  // A new value also sets Certificadora.
  const std::string& IssuerName() const { return FIssuerName; }
  void SetIssuerName(std::string_view value);

  // ICP-Brasil writes a holder as "CN=name:number" and an authority as "CN=name RFB version".
  static std::string GetRazaoSocialFromSubjectName(std::string_view subjectName);
  static std::string GetCNPJFromSubjectName(std::string_view subjectName);
  static std::string GetCertificadoraFromIssuerName(std::string_view issuerName);

 private:
  std::string FSubjectName;
  std::string FIssuerName;
};

using TListaCertificados = OwningList<TDadosCertificado>;

}  // namespace orsel
