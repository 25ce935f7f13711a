// The throw-away certificates of make_certificates.sh, which lists the files. They are made at first use and then
// shared by every test of the build tree: treat the folder as read-only.
#pragma once

#include <string>
#include <string_view>

namespace orsel::test {

// The client certificate. It is valid for ten years from the real date, which a FakeClock does not move.
inline constexpr char kCertificateCompany[] = "EMPRESA DE TESTE LTDA";
inline constexpr char kCertificateCnpj[] = "11222333000181";
inline constexpr char kCertificateSerial[] = "1A2B3C4D5E6F7081";
inline constexpr char kCertificateIssuer[] = "AC de Teste";
inline constexpr char kPfxPassword[] = "senha-de-teste";

// PkiPath("client.pfx"), PkiPath("root.pem"), PkiPath("store") ...; without a name, the folder and a trailing
// separator.
std::string PkiPath(std::string_view name = {});

}  // namespace orsel::test
