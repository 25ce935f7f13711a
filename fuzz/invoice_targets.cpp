// Invoices as XML and as INI, and the signatures over them.
#include "fiscal/vuro_nfe.h"
#include "fuzz/targets.h"
#include "tests/document/messages/fixtures.h"
#include "tests/support/sample_invoices.h"
#include "tests/support/test_pki.h"

namespace orsel::fuzz {
namespace {

std::vector<TNFe> Samples() {
  std::vector<TNFe> samples{test::SampleNFCe(),    test::SampleNFCe(3.10),
                            test::SampleNFe(),     test::SampleNFe(TzdlCRT::crtSimplesNacional),
                            test::SampleFullNFe(), test::SampleFullNFe(3.10)};
  // The returned text is dropped here, so the call can matter only for what it changes in the
  // sample.
  for (TNFe& sample : samples) test::WriteInvoice(sample);
  return samples;
}

// All that a host may go on to ask of an invoice it has loaded.
bool UseInvoices(TNotasFiscais& invoices) {
  // An empty list has to count as a refusal here, because the loop would not run and nothing else
  // would clear the flag.
  bool usable = !invoices.empty();
  for (NotaFiscal& invoice : invoices) {
    // `&=` does not short-circuit and Attempt absorbs the exception, so all three steps run on
    // each invoice even after one has failed.
    usable &= Attempt([&] { invoice.ValidarRegrasdeNegocios(); });
    usable &= Attempt([&] { invoice.GerarTXT(); });  // writes the XML as well
    usable &= Attempt([&] { invoice.GerarNFeIni(); });
  }
  return usable;
}

// An exception from loading is not caught here. It passes up to Run, which reports the input as
// refused.
bool LoadXml(BytesView input) {
  TVuroNFe component;
  component.NotasFiscais.LoadFromStream(input);
  return UseInvoices(component.NotasFiscais);
}

std::vector<Bytes> XmlSeeds() {
  std::vector<Bytes> seeds;
  for (TNFe& sample : Samples()) seeds.push_back(test::WriteInvoice(sample));
  TNFe processed = Samples().front();
  test::AddDummySignature(processed);
  const std::string invoice = test::WriteInvoice(processed);
  // substr(3) drops a three-letter prefix from the ID, as "NFe1" would give "1". An ID shorter
  // than that would raise std::out_of_range.
  seeds.push_back(test::Root("nfeProc", "4.00", invoice + test::ProtNFe(processed.infNFe.ID.substr(3), "100")));
  // Two documents back to back in one input: the first plain invoice, then the nfeProc just added.
  // The sum is complete before push_back can move the elements it was read from.
  seeds.push_back(seeds.front() + seeds.back());
  return seeds;
}

bool LoadIni(BytesView input) {
  TVuroNFe component;
  component.NotasFiscais.LoadFromIni(Bytes(input) + "\n");  // a single line could name a file
  return UseInvoices(component.NotasFiscais);
}

std::vector<Bytes> IniSeeds() {
  std::vector<Bytes> seeds;
  TVuroNFe component;
  for (const TNFe& sample : Samples()) {
    // The reference is used only until the next Add, so it does not matter here whether the list
    // moves its elements as it grows.
    NotaFiscal& invoice = component.NotasFiscais.Add();
    invoice.NFe = sample;
    seeds.push_back(invoice.GerarNFeIni());
  }
  return seeds;
}

// Accepts a signature only when both XML libraries find it valid; a single refusal clears the
// result for good.
bool Verify(BytesView input) {
  bool valid = true;
  for (const TSSLXmlSignLib signer : {TSSLXmlSignLib::xsLibXml2, TSSLXmlSignLib::xsMsXml}) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(signer);
    // Starts at false for each library, so a verification that raises counts as invalid and cannot
    // inherit the other library's verdict.
    bool verdict = false;
    Attempt([&] { verdict = ssl.VerificarAssinatura(input, "infNFe").valid; });
    valid &= verdict;
  }
  return valid;
}

std::vector<Bytes> SignedSeeds() {
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  ssl.SetArquivoPFX(test::PkiPath("client.pfx"));
  ssl.SetSenha(test::kPfxPassword);

  TNFe sale = test::SampleNFCe();
  // An attribute, an escaped ampersand and a comment: content for which XML canonicalisation has
  // rules of its own, in a document small enough to mutate quickly.
  const std::string small = test::Root("NFe", "4.00", R"(<infNFe Id="NFe1"><a b="c">&amp;<!--d--></a></infNFe>)");
  // Signed before the loop sets SSLDgst, so this seed uses the digest that a new TDFeSSL starts
  // with.
  std::vector<Bytes> seeds{ssl.Assinar(test::WriteInvoice(sale), "NFe", "infNFe")};
  for (const TSSLDgst digest : {TSSLDgst::dgstSHA1, TSSLDgst::dgstSHA256}) {
    ssl.SSLDgst = digest;
    seeds.push_back(ssl.Assinar(small, "NFe", "infNFe"));
  }
  return seeds;
}

}  // namespace

const Target kInvoiceXml{"invoice_xml", LoadXml, XmlSeeds};
const Target kInvoiceIni{"invoice_ini", LoadIni, IniSeeds};
const Target kSignedXml{"signed_xml", Verify, SignedSeeds};

}  // namespace orsel::fuzz
