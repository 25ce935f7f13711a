/*
 * Starts a private cupsd whose configuration, spool and logs lie in a scratch folder, with three
 * queues that share one backend script. The script stores a job's data and a short description as
 * numbered files, and NextJob waits for these and turns them into a PrintedJob.
 */
#include "tests/support/print_server.h"

#include <cups/cups.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "foundation/files.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace orsel::test {
namespace {

namespace fs = std::filesystem;

constexpr char kSettings[] = R"(Listen {}
Browsing No
WebInterface No
DefaultAuthType None
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// The folder's path ends with a separator, so "{0}bin" is a folder inside it.
constexpr char kLocations[] = R"(ServerRoot {0}
ServerBin {0}bin
DataDir {0}data
StateDir {0}state
CacheDir {0}state
RequestRoot {0}spool
TempDir {0}spool/tmp
ErrorLog {0}error.log
AccessLog /dev/null
PageLog /dev/null
Printcap {0}printcap
)";

// The first field is the section's tag, which opens and closes it: "DefaultPrinter" for one queue,
// "Printer" for the others.
constexpr char kQueue[] = R"(<{0} {1}>
DeviceURI capture:/
State Idle
Accepting {2}
</{0}>
)";

// The scheduler calls a backend with the job's number, user, title, copies, options and file.
constexpr char kBackend[] = R"sh(#!/bin/sh
cp "$6" "{0}$1.data"
printf '%s\n' "$PRINTER" "$3" "$CONTENT_TYPE" "$4" "$(echo "$5" | tr ' ' '\n' | sed -n 's/^media=//p')" > "{0}$1.tmp"
mv "{0}$1.tmp" "{0}$1.job"
)sh";

}  // namespace

PrintServer::PrintServer() : FAddress(fmt::format("127.0.0.1:{}", FreePort())) {
  // All the files and folders have to exist before the scheduler starts, since it reads its
  // configuration at once.
  const std::string settings = FFolder.Write("cupsd.conf", fmt::format(kSettings, FAddress));
  const std::string locations = FFolder.Write("cups-files.conf", fmt::format(kLocations, FFolder.Path()));
  FFolder.Write("printers.conf", fmt::format(kQueue, "DefaultPrinter", kDefaultPrinter, "Yes") +
                                     fmt::format(kQueue, "Printer", kOtherPrinter, "Yes") +
                                     fmt::format(kQueue, "Printer", kRefusingPrinter, "No"));
  FFolder.Write("data/mime/mime.types", "application/octet-stream\napplication/pdf\napplication/vnd.cups-raw\n");
  // A backend that only its owner can run is run as that owner, who can write to the folder.
  fs::permissions(FFolder.Write("bin/backend/capture", fmt::format(kBackend, FFolder.Path())), fs::perms::owner_all);
  // ServerBin points into the scratch folder, so the scheduler would look there in vain for its
  // installed helper programs without this link.
  fs::create_directory_symlink("/usr/lib/cups/daemon", FFolder / "bin/daemon");
  for (const char* folder : {"bin/filter", "bin/notifier", "spool/tmp", "state"}) CreateFolders(FFolder / folder);

  // Started here and not as a plain member, because its arguments come from the files written
  // above.
  FScheduler.emplace(std::vector<std::string>{"/usr/sbin/cupsd", "-f", "-c", settings, "-s", locations});
  WaitForPort(TextToInt(FAddress.substr(FAddress.find(':') + 1)));
  cupsSetServer(FAddress.c_str());  // libcups reads the variable only once for each thread
}

// Back to the default server for this thread, as the address is about to go out of use.
PrintServer::~PrintServer() { cupsSetServer(nullptr); }

PrintedJob PrintServer::NextJob() {
  // Counts on job numbers that start at 1 and rise by one, so the first call looks for "1.job".
  const std::string job = FFolder / std::to_string(++FJobsSeen);
  // The backend copies the data first and renames the description into place last, so once the
  // .job file exists both files are complete. The limit is 3000 waits of 10 ms, about 30 seconds.
  for (int attempt = 0; !FileExists(job + ".job"); ++attempt) {
    if (attempt == 3000) throw std::runtime_error("Nothing was printed:\n" + ReadFileBytes(FFolder / "error.log"));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const std::vector<std::string> fields = SplitLines(ReadFileBytes(job + ".job"));
  return {fields.at(0), fields.at(1), fields.at(2), TextToInt(fields.at(3)), ReadFileBytes(job + ".data"),
          fields.at(4)};
}

}  // namespace orsel::test
