// Values and pieces of XML that the tests of the messages share.
#pragma once

#include <fmt/format.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "document/model/signature.h"
#include "tests/support/environment.h"

namespace orsel::test {

// Both keys below carry this number from their seventh digit on, so the three values change
// together. The keys differ only in 55 against 65 and in the last digit, a check digit that must
// be worked out again after any edit.
inline const std::string kCnpj = "11222333000181";
inline const std::string kCpf = "52998224725";
inline const std::string kNFeKey = "35240111222333000181550010000001231876543214";
inline const std::string kNFCeKey = "35240111222333000181650010000001231876543217";
inline const DateTime kMoment = DateTime::FromParts(2024, 1, 31, 10, 5, 9);
// The same clock reading as kMoment, with the offset added. Tests compare one with the other, so
// edit both.
inline const std::string kMomentText = "2024-01-31T10:05:09-03:00";

// Plain elements, one after the other.
inline std::string Fields(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
  // Contents go in unescaped, so a caller passes `&amp;` for an ampersand and can nest one call in
  // another. {"cStat", "100"} becomes <cStat>100</cStat>; an empty list gives an empty text.
  std::string xml;
  for (const auto& [tag, content] : fields) xml += fmt::format("<{0}>{1}</{0}>", tag, content);
  return xml;
}

// An element in the layout's namespace.
inline std::string Root(std::string_view name, std::string_view versao, std::string_view content) {
  // The default namespace also covers the elements inside content, which therefore need no
  // declaration of their own.
  return fmt::format(R"(<{0} xmlns="http://www.portalfiscal.inf.br/nfe" versao="{1}">{2}</{0}>)", name, versao,
                     content);
}

// How most answers begin.
inline std::string Status(std::string_view cStat, std::string_view xMotivo) {
  return Fields({{"tpAmb", "2"}, {"verAplic", "SP_V4"}, {"cStat", cStat}, {"xMotivo", xMotivo}});
}

// The Id repeats nProt behind "ID", so the two must agree. The reason holds an accent and an
// entity, which makes readers prove that they decode it to "Ação & uso".
inline std::string ProtNFe(std::string_view key, std::string_view cStat) {
  return R"(<protNFe versao="4.00"><infProt Id="ID135240000000001">)" +
         Fields({{"tpAmb", "2"},
                 {"verAplic", "SP_P"},
                 {"chNFe", key},
                 {"dhRecbto", kMomentText},
                 {"nProt", "135240000000001"},
                 {"digVal", "ZGln"},
                 {"cStat", cStat},
                 {"xMotivo", "Ação &amp; uso"}}) +
         "</infProt></protNFe>";
}

// Well formed, and as long as a real one, but not genuine.
inline TSignature SomeSignature() {
  return {.URI = "#ID1", .DigestValue = "ZGln", .SignatureValue = "c2ln", .X509Certificate = std::string(2000, 'A')};
}

// GerarXML writes into the signature's own Gerador, so the text is taken from there; its return
// value is not looked at.
inline std::string SomeSignatureXml() {
  TSignature signature = SomeSignature();
  signature.GerarXML();
  return signature.Gerador.ArquivoFormatoXML;
}

// The recipient is ready XML that lands between nSeqEvento and dhRegEvento; an empty one leaves no
// trace.
inline std::string RetEvento(std::string_view tpEvento, std::string_view cStat, std::string_view recipient) {
  return R"(<retEvento versao="1.00"><infEvento Id="ID135240000000002">)" +
         Fields({{"tpAmb", "2"},
                 {"verAplic", "SP_E"},
                 {"cOrgao", "35"},
                 {"cStat", cStat},
                 {"xMotivo", "Registrado"},
                 {"chNFe", kNFeKey},
                 {"tpEvento", tpEvento},
                 {"xEvento", "Evento aceito"},
                 {"nSeqEvento", "2"}}) +
         std::string(recipient) + Fields({{"dhRegEvento", kMomentText}, {"nProt", "135240000000002"}}) +
         "</infEvento></retEvento>";
}

// An event by a natural person, with its result.
inline std::string ProcEventoNFe(std::string_view tpEvento, std::string_view details) {
  // The event's Id is "ID", the type, the key and the sequence number in two digits, so the 02 has
  // to follow nSeqEvento. Type 210200 gives ID210200, the 44 digits of the key, then 02.
  return Root("procEventoNFe", "1.00",
              fmt::format(R"(<evento versao="1.00"><infEvento Id="ID{}{}02">{}<detEvento versao="1.00">{}</detEvento>)"
                          "</infEvento>{}</evento>{}",
                          tpEvento, kNFeKey,
                          Fields({{"cOrgao", "91"},
                                  {"tpAmb", "2"},
                                  {"CPF", kCpf},
                                  {"chNFe", kNFeKey},
                                  {"dhEvento", kMomentText},
                                  {"tpEvento", tpEvento},
                                  {"nSeqEvento", "2"},
                                  {"verEvento", "1.00"}}),
                          details, SomeSignatureXml(), RetEvento(tpEvento, "135", Fields({{"CNPJDest", kCnpj}}))));
}

// The answer's object with the text in its reader.
template <class Answer, class... Args>
Answer Given(std::string xml, Args... args) {
  // Braces let the same line serve aggregates and classes with constructors. No reading method is
  // called here; that is left to the test.
  Answer answer{args...};
  answer.Leitor.SetArquivo(std::move(xml));
  return answer;
}

// The request's text; alerts fail the test.
template <class Request>
std::string Written(Request request) {
  // Old text is planted first, so a GerarXML that appended instead of replacing would show up in
  // the comparison.
  request.Gerador.ArquivoFormatoXML = "an earlier request";
  EXPECT_TRUE(request.GerarXML()) << testing::PrintToString(request.Gerador.ListaDeAlertas);
  return request.Gerador.ArquivoFormatoXML;
}

// The alerts of a request that is expected to fail, each as "ID tag: message".
template <class Request>
std::vector<std::string> AlertsOf(Request request) {
  // The request is a copy, so the caller's object keeps its own alert format and can be used
  // again.
  request.Gerador.Opcoes.FormatoAlerta = "%ID% %TAG%: %MSG%";
  EXPECT_FALSE(request.GerarXML());
  return request.Gerador.ListaDeAlertas;
}

}  // namespace orsel::test
