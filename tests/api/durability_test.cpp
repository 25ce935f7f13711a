// What is on disk after the worst moments: a host that is killed, and a disk that is full.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <random>
#include <thread>

#include "foundation/binary.h"
#include "foundation/files.h"
#include "foundation/xml_text.h"
#include "tests/api/host.h"

namespace orsel::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Durability : public HostTest {
 protected:
  static int32_t ModelOf(int32_t number) { return number % 4 == 0 ? 55 : 65; }

  // Issues the invoice in another process, which is killed after `lifetime`. True when it had finished by then.
  bool IssueInDoomedHost(int32_t number, std::chrono::duration<double> lifetime) {
    const pid_t host = fork();
    if (host == 0) {
      BuildInvoice(ModelOf(number), number);
      _exit(EXPORT(Enviar)(number) ? 0 : 1);
    }
    std::this_thread::sleep_for(lifetime);
    kill(host, SIGKILL);
    int status = 0;
    waitpid(host, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL) << "invoice " << number;
    return WIFEXITED(status);
  }

  std::string CurrentKey() {
    EXPECT_TRUE(EXPORT(Gerar)());
    return FieldsOf(EXPORT(GetRetorno)(), 6)[4];
  }

  LocalAuthority& authority = StartAuthority();
};

TEST_F(Durability, AHostKilledAtAnyMomentLosesNoAuthorisedInvoice) {
  constexpr int kKills = 200;
  // Warms what the hosts inherit, so that their lives are spent issuing rather than compiling the schema.
  ASSERT_EQ(Issue(65, 999999)[0], "100");

  // The window follows the machine's pace, so that about one host in ten outlives it.
  std::mt19937 random(20240131);
  std::chrono::duration<double> window(0.05);
  int32_t hosts = 0;
  for (int kills = 0; kills < kKills;) {
    const bool finished = IssueInDoomedHost(++hosts, window * std::uniform_real_distribution(0.0, 1.0)(random));
    window *= finished ? 0.85 : 1.02;
    kills += finished ? 0 : 1;
  }

  std::vector<std::string> xmllint = {"xmllint", "--noout"};
  for (const std::string& file : StoredFiles(".xml")) {
    // A compressed batch is saved as it is sent, in Base64.
    if (const std::string content = DropXmlDeclaration(ReadFileBytes(file)); content.starts_with("H4sI")) {
      EXPECT_THAT(RunCommand({"gunzip"}, DecodeBase64(content)).output, testing::EndsWith("</enviNFe>")) << file;
    } else {
      xmllint.push_back(file);
    }
  }
  EXPECT_EQ(RunCommand(xmllint).errors, "");

  int authorised = 0;
  int recovered = 0;
  for (int32_t number = 1; number <= hosts; ++number) {
    BuildInvoice(ModelOf(number), number);
    const std::string key = CurrentKey();
    const auto situation = FieldsOf(EXPORT(ConsultarNFe)(key.c_str()), 4);
    if (situation[0] == "217") continue;  // never arrived
    ASSERT_EQ(situation[0], "100") << situation[1];
    ++authorised;

    const std::vector<std::string> files = StoredFiles(key + "-nfe.xml");
    ASSERT_EQ(files.size(), 1U) << key;
    if (const Bytes stored = ReadFileBytes(files[0]); stored.find("<protNFe") == Bytes::npos) {
      EXPECT_THAT(TextOf(EXPORT(ConsultarXMLNFe)(stored.c_str())), StartsWith("100|"));
      ++recovered;
    }
    const Bytes proof = ReadFileBytes(files[0]);
    EXPECT_THAT(proof, HasSubstr("<nProt>" + situation[1] + "</nProt>"));
    EXPECT_TRUE(SignatureVerifies(proof, "infNFe"));
  }
  EXPECT_GT(recovered, 0) << "no host died between the authorisation and its proof";
  std::cout << hosts << " hosts, " << authorised << " invoices authorised, " << recovered << " protocols recovered\n";
}

// While it lives no file of this process can grow beyond a few bytes.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &FLimit);
    const rlimit few{100, FLimit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &few);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &FLimit);
    std::signal(SIGXFSZ, FHandler);
  }

 private:
  rlimit FLimit{};
  sighandler_t FHandler = std::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(Durability, OnAFullDiskTheCallFailsAndTheEarlierFileIsIntact) {
  authority.FailNext(kAuthorisationService, LocalAuthority::Fault::droppedAfterServing);
  BuildInvoice(65, 1);
  ASSERT_FALSE(EXPORT(Enviar)(1));
  const std::string file = StoredFiles("-nfe.xml").at(0);
  const Bytes signedInvoice = ReadFileBytes(file);

  EXPECT_EQ((FullDisk(), EXPORT(ConsultarProcNFe)()), 0);
  EXPECT_THAT((FullDisk(), TextOf(EXPORT(AssinarXML)(signedInvoice.c_str()))), StartsWith("Erro ao salvar."));
  EXPECT_EQ(ReadFileBytes(file), signedInvoice);

  BuildInvoice(65, 2);
  EXPECT_FALSE((FullDisk(), EXPORT(Enviar)(2)));
  EXPECT_EQ(authority.RequestCount(kAuthorisationService), 1) << "what could not be stored was not sent";
  EXPECT_THAT(StoredFiles("-nfe.xml"), testing::ElementsAre(file));
  EXPECT_THAT(StoredFiles(".tmp"), testing::IsEmpty());

  EXPECT_THAT(TextOf(EXPORT(ConsultarXMLNFe)(signedInvoice.c_str())), StartsWith("100|"));
}

}  // namespace
}  // namespace orsel::test
