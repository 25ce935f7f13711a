/*
 * Checks how an invoice and its protocol are joined into one nfeProc document. The invoice comes
 * from a text or a file; the protocol comes from a text, from single fields, or from a receipt or
 * consultation file. The fixture supplies an invoice file, and each test sets the remaining inputs
 * on proc, calls GerarXML and compares the whole output or parts of it. The last test runs through
 * incomplete inputs, which must give alerts and an empty output.
 */
#include "document/model/proc_nfe.h"

#include <fmt/format.h>

#include "tests/support/environment.h"
#include "tests/support/time_zone.h"

namespace orsel {
namespace {

using testing::HasSubstr;

// The key is 5101, taken from the Id, and a protocol has to carry it to count as this invoice's.
// The accents and the entity reveal any recoding of the text.
const std::string kInvoice =
    R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe5101"><xNome>ÁÍÇ &amp; Cia</xNome></infNFe></NFe>)";

// The expected document has a single XML declaration, at its start, and both parts are inserted
// exactly as given.
std::string Processed(std::string_view protocol) {
  return fmt::format(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                     R"(<nfeProc versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe">{}{}</nfeProc>)",
                     kInvoice, protocol);
}

std::string Protocol(std::string_view key, std::string_view number) {
  return fmt::format(R"(<protNFe versao="4.00"><infProt><chNFe>{}</chNFe><nProt>{}</nProt>)"
                     "<xMotivo>A &amp; B</xMotivo></infProt></protNFe>",
                     key, number);
}

class ProcNFe : public testing::Test {
 protected:
  ProcNFe() {
    proc.Versao = "4.00";
    // The file begins with a byte order mark and a declaration. Neither may end up inside the
    // wrapper, since Processed puts kInvoice there bare.
    proc.PathNFe = folder.Write("nfe.xml",
                                "\xEF\xBB\xBF"
                                R"(<?xml version="1.0" encoding="UTF-8"?>)" +
                                    kInvoice);
  }

  const std::string& Output() const { return proc.Gerador.ArquivoFormatoXML; }

  // Declared first, so it is in force before proc is built and until after proc is destroyed.
  const test::ScopedTimeZone zone{TTimeZoneModoDeteccao::tzZDL};
  test::TempFolder folder;
  TProcNFe proc;
};

TEST_F(ProcNFe, ReplacesAnEarlierWrapperAndKeepsBothTextsAsTheyAre) {
  // The input is already wrapped with protocol "old"; both the wrapper and that protocol must go.
  // The `&amp;` in each part must not be escaped a second time.
  proc.XML_NFe = Processed(Protocol("5101", "old"));
  proc.XML_prot = Protocol("5101", "151");
  EXPECT_TRUE(proc.GerarXML());
  EXPECT_EQ(Output(), Processed(Protocol("5101", "151")));
}

TEST_F(ProcNFe, BuildsTheProtocolFromItsFields) {
  proc.tpAmb = TzdlTipoAmbiente::taHomologacao;
  proc.verAplic = "SVRS202401";  // so the offset is that of the key's state, Mato Grosso
  proc.dhRecbto = DateTime::FromParts(2024, 1, 31, 10);
  proc.nProt = "151";
  proc.digVal = "ZGln";
  proc.cStat = 100;
  proc.xMotivo = "Autorização <a> & b";
  // Copied before the first run because GerarXML leaves the built protocol in XML_prot, as the end
  // of this test shows. The copy's is still empty, so after Assign the protocol is built from the
  // fields again.
  TProcNFe variant = proc;
  EXPECT_TRUE(proc.GerarXML());
  EXPECT_EQ(Output(),
            Processed(R"(<protNFe versao="4.00"><infProt Id="ID151"><tpAmb>2</tpAmb>)"
                      "<verAplic>SVRS202401</verAplic><chNFe>5101</chNFe>"
                      "<dhRecbto>2024-01-31T10:00:00-04:00</dhRecbto><nProt>151</nProt><digVal>ZGln</digVal>"
                      "<cStat>100</cStat><xMotivo>Autorização &lt;a&gt; &amp; b</xMotivo></infProt></protNFe>"));

  // Now verAplic names a state itself, and the offset becomes -05:00 instead of the -04:00 of the
  // key's state. A number that already starts with ID gets no second prefix, and a cMsg of 5
  // brings xMsg along even though it is empty.
  variant.verAplic = "AC_1";
  variant.nProt = "ID151";
  variant.cMsg = 5;
  proc.Assign(variant);
  EXPECT_TRUE(proc.GerarXML());
  EXPECT_THAT(Output(), testing::AllOf(HasSubstr("10:00:00-05:00<"), HasSubstr(R"(Id="ID151")"),
                                       HasSubstr("<cMsg>5</cMsg><xMsg></xMsg></infProt>")));

  // In version 2.00 the time is written without an offset.
  variant.Versao = "2.00";
  EXPECT_TRUE(variant.GerarXML());
  EXPECT_THAT(variant.XML_prot, HasSubstr("T10:00:00</dhRecbto>"));
}

TEST_F(ProcNFe, TakesOnlyTheInvoicesOwnProtocolFromAReceipt) {
  // The value found in the file must replace this one.
  proc.nProt = "preset";
  // The matching protocol stands in the middle, so taking simply the first or the last one would
  // fail.
  proc.PathRetConsReciNFe =
      folder.Write("rec.xml", Protocol("3501", "1") + Protocol("5101", "2") + Protocol("3502", "3"));
  EXPECT_TRUE(proc.GerarXML());
  EXPECT_EQ(Output(), Processed(Protocol("5101", "2")));
  EXPECT_EQ(proc.nProt, "2");
}

TEST_F(ProcNFe, TakesACancellationsNumberFromAConsultation) {
  // The number and the time come from infCanc, so the Id is ID2, while digVal still comes from
  // infProt. "then" and "later" are no dates, which shows that the time is carried over as plain
  // text.
  proc.PathRetConsSitNFe = folder.Write(
      "sit.xml",
      "<tpAmb>1</tpAmb><verAplic>MT</verAplic><cStat>101</cStat><xMotivo>Cancelada</xMotivo><chNFe>5101</chNFe>"
      "<infProt><dhRecbto>then</dhRecbto><nProt>1</nProt><digVal>ZGln</digVal></infProt>"
      "<infCanc><dhRecbto>later</dhRecbto><nProt>2</nProt></infCanc>");
  EXPECT_TRUE(proc.GerarXML());
  EXPECT_EQ(Output(), Processed(R"(<protNFe versao="4.00"><infProt Id="ID2"><tpAmb>1</tpAmb><verAplic>MT</verAplic>)"
                                "<chNFe>5101</chNFe><dhRecbto>later</dhRecbto><nProt>2</nProt><digVal>ZGln</digVal>"
                                "<cStat>101</cStat><xMotivo>Cancelada</xMotivo><cMsg></cMsg><xMsg></xMsg>"
                                "</infProt></protNFe>"));
}

TEST_F(ProcNFe, WhatIsMissingGivesAlertsAndNoDocument) {
  const std::string missing = folder / "missing.xml";
  // The first protocol has a number but another invoice's key; the second has the right key but no
  // number. Neither may be used.
  const std::string others = folder.Write("others.xml", Protocol("3501", "1") + Protocol("5101", ""));
  const std::string refusal = folder.Write("refusal.xml", "<cStat>217</cStat><chNFe>5101</chNFe>");
  const std::string noProtocol = "XR01 PROTOCOLO/NFe Nenhum valor informado";
  const std::string noInvoice = "XR04 NFE Arquivo não encontrado";
  const std::string noKey = "XR01 ID/NFE Nenhum valor informado";
  // An unreadable invoice file also costs the key, hence two alerts for it. The XR06 alert names
  // the kind of file whose path was given, or both kinds when there was no path. Where nProt is
  // "1" beside a receipt without a usable protocol, that number must not be used to build one.
  const std::pair<TProcNFe, std::vector<std::string>> cases[] = {
      {{.XML_NFe = kInvoice}, {noProtocol}},
      {{.XML_NFe = "<other/>", .XML_prot = "<protNFe/>"}, {"XR01 NFE Nenhum valor informado"}},
      {{.PathNFe = missing}, {noInvoice, noKey, "XR06 RECIBO/SITUAÇÃO Arquivo não encontrado"}},
      {{.PathNFe = missing, .PathRetConsReciNFe = others, .nProt = "1"}, {noInvoice, noKey, noProtocol}},
      {{.PathNFe = proc.PathNFe, .PathRetConsReciNFe = others, .nProt = "1"}, {noProtocol}},
      {{.PathNFe = proc.PathNFe, .PathRetConsReciNFe = others, .PathRetConsSitNFe = others}, {noProtocol}},
      {{.PathNFe = proc.PathNFe, .PathRetConsSitNFe = others}, {noProtocol}},
      {{.PathNFe = proc.PathNFe, .PathRetConsSitNFe = refusal}, {noProtocol}},
      {{.PathNFe = proc.PathNFe, .PathRetConsReciNFe = missing}, {"XR06 PROTOCOLO Arquivo não encontrado"}},
      {{.PathNFe = proc.PathNFe, .PathRetConsSitNFe = missing}, {"XR06 SITUAÇÃO Arquivo não encontrado"}},
  };
  // Set once, outside the loop, so the comparisons rely on Assign leaving these options alone.
  proc.Gerador.Opcoes.FormatoAlerta = "%ID% %TAG% %MSG%";
  for (const auto& [inputs, alerts] : cases) {
    proc.Assign(inputs);
    // A failed run must clear earlier text, and the exact comparison of alerts shows that those of
    // the previous case are gone too.
    proc.Gerador.ArquivoFormatoXML = "an earlier document";
    EXPECT_FALSE(proc.GerarXML());
    EXPECT_EQ(proc.Gerador.ListaDeAlertas, alerts);
    EXPECT_EQ(Output(), "");
  }
}

}  // namespace
}  // namespace orsel
