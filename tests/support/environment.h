// What nearly every test needs: a scratch folder, outside programs as judges, and a machine that holds still.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/random.h"

namespace orsel {

void PrintTo(Currency value, std::ostream* out);
void PrintTo(DateTime value, std::ostream* out);

namespace test {

// A new empty folder, removed with all its content at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // With a trailing separator.
  const std::string& Path() const { return FPath; }
  std::string operator/(std::string_view name) const { return FPath + std::string(name); }
  // Creates the file, and its folders, and returns its path.
  std::string Write(std::string_view name, BytesView content) const;

 private:
  std::string FPath;
};

// Sets an environment variable, and puts the old value back at the end.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string FName;
  std::optional<std::string> FPrevious;
};

struct CommandResult {
  int status;
  Bytes output;
  std::string errors;
};

// Runs a program from PATH, without a shell, and waits for it.
CommandResult RunCommand(const std::vector<std::string>& arguments, BytesView input = {});

// A server that a test starts and that ends with the test, even when the test crashes.
class BackgroundProcess {
 public:
  explicit BackgroundProcess(const std::vector<std::string>& arguments);
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  // The next line of its standard output, typically the port it listens on. Raises when none comes.
  std::string ReadLine();

 private:
  int FPid = -1;
  int FOutput = -1;
};

// For servers that cannot choose a port themselves: a loopback port that is free now, and a wait until it is served.
int FreePort();
void WaitForPort(int port);

// Debian's interpreter, which sees Debian's Python packages.
inline constexpr char kPython[] = "/usr/bin/python3";

// A file of this repository.
std::string SourcePath(std::string_view relativePath);

// The authority's schema package (ORSEL_NFE_TEST_SCHEMAS) with a trailing separator; empty when it is not there.
std::string AuthoritySchemas();
// xmllint's verdict by one of its files, "nfe_v4.00.xsd" for example.
testing::AssertionResult ValidatesAgainst(std::string_view xml, std::string_view schemaFile);
// xmllint's verdict on the bytes as an XML document, without a schema.
testing::AssertionResult IsWellFormedXml(BytesView xml);

#define SKIP_WITHOUT_AUTHORITY_SCHEMAS() \
  if (::orsel::test::AuthoritySchemas().empty()) GTEST_SKIP() << "ORSEL_NFE_TEST_SCHEMAS is not set"

// While one of these lives, it replaces the machine's service.

// Time moves only by Sleep, which returns at once.
class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime localNow, std::chrono::minutes utcOffset = std::chrono::hours(-3));

  std::chrono::system_clock::time_point UtcNow() override { return FStart + Slept(); }
  std::chrono::minutes UtcOffset() override { return FUtcOffset; }
  std::chrono::steady_clock::time_point Monotonic() override { return std::chrono::steady_clock::time_point(Slept()); }
  void Sleep(std::chrono::milliseconds duration) override { FSlept += duration.count(); }

  std::chrono::milliseconds Slept() const { return std::chrono::milliseconds(FSlept); }

 private:
  std::chrono::system_clock::time_point FStart;
  std::chrono::minutes FUtcOffset;
  std::atomic<int64_t> FSlept = 0;
  Override<Clock> FOverride{*this};
};

// Draws the given numbers in turn, then starts over.
class FakeRandom : public RandomSource {
 public:
  explicit FakeRandom(std::vector<int32_t> numbers) : FNumbers(std::move(numbers)) {}

  int32_t Between(int32_t, int32_t) override { return FNumbers[FDrawn++ % FNumbers.size()]; }

 private:
  std::vector<int32_t> FNumbers;
  size_t FDrawn = 0;
  Override<RandomSource> FOverride{*this};
};

class FakeMessageBox : public MessageBoxService {
 public:
  void Show(std::string_view message) override { shown.emplace_back(message); }

  std::vector<std::string> shown;

 private:
  Override<MessageBoxService> FOverride{*this};
};

}  // namespace test
}  // namespace orsel
