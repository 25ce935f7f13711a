/*
 * Runs a local tax authority as a child process and steers it through a scratch folder. The
 * setters append tab-separated lines to the file "orders" there, and the requests that the server
 * has met are read back from numbered files in the same folder. Its port is the first line it
 * prints.
 */
#include "tests/support/local_authority.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "foundation/files.h"
#include "tests/support/test_pki.h"

namespace orsel::test {

std::string SchemaFolder() {
  const std::string package = AuthoritySchemas();
  return package.empty() ? SourcePath("tests/support/schemas/") : package;
}

testing::AssertionResult SignatureVerifies(std::string_view xml, std::string_view signedElement,
                                           std::string_view idAttr) {
  // Nothing in the XML itself tells xmlsec1 which attribute is an ID, so without --id-attr the
  // signature's reference would find no element. The document goes in through standard input, the
  // "-" at the end.
  const CommandResult result = RunCommand(
      {"xmlsec1", "--verify", "--enabled-key-data", "x509", "--trusted-pem", PkiPath("root.pem"), "--untrusted-pem",
       PkiPath("intermediate.pem"), fmt::format("--id-attr:{}", idAttr), std::string(signedElement), "-"},
      xml);
  return result.status == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << result.errors << xml;
}

// Members are built in the order of their declaration, which matters here: the server needs the
// folder's path, and the port can be read only from a running server. Destruction runs backwards,
// so the server ends before its folder is removed.
LocalAuthority::LocalAuthority()
    : FTrustedRoot("ORSEL_NFE_CA_FILE", PkiPath("root.pem")),
      FServer({kPython, "-S", SourcePath("tests/support/authority"), "--certificates", PkiPath(), "--schemas",
               SchemaFolder(), "--address-table", AddressTable(), "--control", FFolder.Path()}),
      FPort(FServer.ReadLine()) {}

std::string LocalAuthority::Url(std::string_view section, std::string_view service) const {
  return fmt::format("https://127.0.0.1:{}/{}/{}", FPort, section, service);
}

void LocalAuthority::FailNext(std::string_view service, Fault fault) {
  // The names stand in the order of the Fault enumerators: Fault::silence is 3 and picks
  // "silence". A new enumerator needs its name at the same position; one past the end makes at()
  // throw.
  constexpr std::array kNames = {"http-500", "soap-fault", "empty", "silence", "drop", "cut", "drop-after-serving"};
  Order(fmt::format("fault\t{}\t{}", service, kNames.at(static_cast<size_t>(fault))));
}

void LocalAuthority::SetVerdict(int nNF, int cStat, std::string_view reason) {
  Order(fmt::format("verdict\t{}\t{}\t{}", nNF, cStat, reason));
}

void LocalAuthority::AnswerWithWrongDigest(int nNF) { Order(fmt::format("digest\t{}", nNF)); }

void LocalAuthority::KeepBatchesPending(int queries) { Order(fmt::format("pending\t{}", queries)); }

void LocalAuthority::AnswerSynchronousBatchesWithReceipt() { Order("defer"); }

void LocalAuthority::DamageDistributedDocument(int nsu) { Order(fmt::format("damage\t{}", nsu)); }

void LocalAuthority::LabelDistributedDocument(int nsu, std::string_view nsuText, std::string_view schema) {
  // A tab ends a field and a newline ends an order, so both are escaped inside the texts. The
  // backslash is doubled to keep a literal "\t" apart from an escaped tab.
  const auto escaped = [](std::string_view text) {
    std::string result;
    for (const char c : text) {
      result += c == '\r' ? "\\r" : c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\\' ? "\\\\" : std::string(1, c);
    }
    return result;
  };
  Order(fmt::format("label\t{}\t{}\t{}", nsu, escaped(nsuText), escaped(schema)));
}

void LocalAuthority::RegisterCsc(int id, std::string_view code) { Order(fmt::format("csc\t{}\t{}", id, code)); }

std::vector<LocalAuthority::Request> LocalAuthority::Requests() const {
  std::vector<Request> requests;
  for (;;) {
    // Numbering starts at 1 without gaps: with two requests collected, the next name is
    // "3.request", and the first missing file ends the list.
    const std::string file = FFolder / fmt::format("{}.request", requests.size() + 1);
    if (!FileExists(file)) return requests;

    const Bytes entry = ReadFileBytes(file);
    size_t cursor = 1;  // past the path's first slash
    const auto fieldUntil = [&](char end) {
      const size_t start = cursor;
      cursor = entry.find(end, start) + 1;
      return entry.substr(start, cursor - 1 - start);
    };
    // An entry reads "/section/service", a newline, the action, a newline, the body. Braces
    // evaluate their elements from left to right, so each call takes up where the one before
    // stopped.
    requests.push_back({fieldUntil('/'), fieldUntil('\n'), fieldUntil('\n'), entry.substr(cursor)});
  }
}

int LocalAuthority::RequestCount(std::string_view service) const {
  const std::vector<Request> requests = Requests();
  return static_cast<int>(std::ranges::count(requests, service, &Request::service));
}

void LocalAuthority::Order(const std::string& line) { AppendFileContent(FFolder / "orders", line + "\n"); }

}  // namespace orsel::test
