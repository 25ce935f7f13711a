/*
 * Gives the tests their surroundings: temporary folders, environment variables that are put back,
 * child processes, local ports and a clock with a chosen start. RunCommand and BackgroundProcess
 * both start programs through Spawn; the first waits for the end and collects the output, the
 * second keeps the program running until its destructor. The XML checks are xmllint runs whose
 * exit status becomes an assertion result.
 */
#include "tests/support/environment.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "foundation/date_text.h"
#include "foundation/files.h"
#include "foundation/numbers.h"

namespace orsel {

// GoogleTest finds PrintTo through the namespace of the argument's type, so both overloads stand
// in orsel and not in test.
void PrintTo(Currency value, std::ostream* out) { *out << FormatFixed(value, 4); }

void PrintTo(DateTime value, std::ostream* out) { *out << FormatDateTimeBrazil(value, "yyyy-mm-dd hh:nn:ss.zzz"); }

namespace test {
namespace {

// Generous, for a loaded machine under the sanitizers; a passing test never waits this long.
constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(60);

// Reads errno, so it has to receive the result straight from the call, with nothing between that
// could overwrite it.
int Checked(int result, const char* call) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), call);
  return result;
}

// Starts a program with the given descriptors as its standard streams; -1 leaves a stream as it is.
pid_t Spawn(const std::vector<std::string>& arguments, std::array<int, 3> streams) {
  // Built before the fork, since the child should not allocate memory: another thread may have
  // held the allocator's lock at that moment. The pointers borrow from arguments.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = Checked(fork(), "fork");
  if (pid > 0) return pid;
  // The kernel kills the child when the thread that started it ends, so a crashed test leaves no
  // process behind.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  for (int stream = 0; stream < 3; ++stream) {
    // The copy made by dup2 does not inherit close-on-exec, so the standard streams survive execvp
    // while the original descriptors close.
    if (streams[stream] >= 0) dup2(streams[stream], stream);
  }
  execvp(argv[0], argv.data());
  // Reached only if execvp fails. Unlike exit, it neither runs the parent's exit handlers nor
  // flushes its copied buffers, and 127 is what a shell reports for an unknown command.
  _exit(127);
}

sockaddr_in Loopback(int port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

}  // namespace

TempFolder::TempFolder() : FPath(std::filesystem::temp_directory_path() / "orsel-test-XXXXXX") {
  // mkdtemp overwrites the six X in place and needs them at the end, so the slash is added
  // afterwards.
  if (!mkdtemp(FPath.data())) Checked(-1, "mkdtemp");
  FPath += '/';
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

std::string TempFolder::Write(std::string_view name, BytesView content) const {
  std::string path = *this / name;
  CreateFolders(FolderPart(path));
  ReplaceFileContent(path, content);
  return path;
}

ScopedVariable::ScopedVariable(std::string name, const std::string& value) : FName(std::move(name)) {
  // FPrevious stays empty if the variable did not exist, which lets the destructor tell "remove
  // it" from "restore an empty value".
  if (const char* previous = std::getenv(FName.c_str())) FPrevious = previous;
  setenv(FName.c_str(), value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() {
  if (FPrevious) {
    setenv(FName.c_str(), FPrevious->c_str(), 1);
  } else {
    unsetenv(FName.c_str());
  }
}

// Uses files and not pipes for the streams, so a program with much output cannot block while
// nobody reads.
CommandResult RunCommand(const std::vector<std::string>& arguments, BytesView input) {
  const TempFolder folder;
  const auto stream = [&folder](std::string_view name) {
    return Checked(open((folder / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600), "open");
  };
  AppendFileContent(folder / "input", input);
  const std::array<int, 3> streams = {stream("input"), stream("output"), stream("errors")};
  const pid_t pid = Spawn(arguments, streams);
  for (const int descriptor : streams) close(descriptor);

  int status = 0;
  Checked(waitpid(pid, &status, 0), "waitpid");
  // Death by a signal gives 128 plus its number, as in a shell: 9 becomes 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFileBytes(folder / "output"),
          ReadFileBytes(folder / "errors")};
}

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& arguments) {
  int ends[2];
  Checked(pipe2(ends, O_CLOEXEC), "pipe2");
  FOutput = ends[0];
  FPid = Spawn(arguments, {-1, ends[1], -1});
  // With the parent's copy of the write end closed, the pipe ends when the program does, and
  // ReadLine fails at once instead of waiting out kPatience.
  close(ends[1]);
}

BackgroundProcess::~BackgroundProcess() {
  kill(FPid, SIGKILL);
  waitpid(FPid, nullptr, 0);
  close(FOutput);
}

std::string BackgroundProcess::ReadLine() {
  std::string line;
  pollfd output{.fd = FOutput, .events = POLLIN};
  // Takes one byte at a time so that nothing after the line break is lost to the next call. The
  // patience applies to each byte, not to the line.
  for (char c = 0; poll(&output, 1, kPatience.count()) == 1 && read(FOutput, &c, 1) == 1; line += c) {
    if (c == '\n') return line;
  }
  throw std::runtime_error("the background process wrote no line");
}

int FreePort() {
  const int listener = Checked(socket(AF_INET, SOCK_STREAM, 0), "socket");
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  // Port 0 lets the kernel pick a free port, which getsockname then reads back.
  Checked(bind(listener, reinterpret_cast<sockaddr*>(&address), size), "bind");
  Checked(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
  close(listener);
  return ntohs(address.sin_port);
}

void WaitForPort(int port) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (const sockaddr_in address = Loopback(port); std::chrono::steady_clock::now() < deadline;) {
    // Each attempt gets a new socket, as one whose connect failed cannot be relied on for another.
    // A refused connection only means trying again.
    const int probe = Checked(socket(AF_INET, SOCK_STREAM, 0), "socket");
    const bool served = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    if (served) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("nothing listens on port " + std::to_string(port));
}

std::string SourcePath(std::string_view relativePath) { return ORSEL_SOURCE_DIR "/" + std::string(relativePath); }

std::string AuthoritySchemas() {
  const std::string folder = WithTrailingBackslash(EnvironmentValue("ORSEL_NFE_TEST_SCHEMAS"));
  return FolderExists(folder) ? folder : "";
}

testing::AssertionResult ValidatesAgainst(std::string_view xml, std::string_view schemaFile) {
  const CommandResult verdict =
      RunCommand({"xmllint", "--noout", "--nonet", "--schema", AuthoritySchemas().append(schemaFile), "-"}, xml);
  if (verdict.status == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << schemaFile << ": " << verdict.errors;
}

testing::AssertionResult IsWellFormedXml(BytesView xml) {
  const CommandResult verdict = RunCommand({"xmllint", "--noout", "--nonet", "-"}, xml);
  if (verdict.status == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << verdict.errors;
}

FakeClock::FakeClock(DateTime localNow, std::chrono::minutes utcOffset)
    : FStart(localNow - utcOffset - DateTime::FromUtc({})), FUtcOffset(utcOffset) {}

}  // namespace test
}  // namespace orsel
