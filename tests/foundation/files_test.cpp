#include "foundation/files.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "foundation/ini_file.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Files, WritingReplacesAppendsAndCreatesFoldersOnlyWhenAsked) {
  const test::TempFolder folder;
  const std::string path = folder / "emissão\\2024\\a.xml";
  EXPECT_THROW(SaveBytesToFile(path, "one"), EFileError);
  WriteBytesToFile(path, "one", {.createFolders = true});
  SaveBytesToFile(path, "two");
  SaveBytesToFile(path, "");
  AppendLogLine(path, "ç");
  AppendLogLine(path, "\x1B@", true);
  EXPECT_EQ(ReadFileBytes(folder / "emissão/2024/a.xml"), "two\xE7\r\n[ESC]@\r\n");
  AppendLogLine(folder / "missing/log.txt", "does not raise");
}

// The file size limit makes the system cut a write short and refuse the rest, as a full disk does.
TEST(Files, AFailedWriteLeavesTheEarlierFileWhole) {
  const test::TempFolder folder;
  const std::string path = folder.Write("a.xml", "proof");
  rlimit original{};
  getrlimit(RLIMIT_FSIZE, &original);
  const rlimit small{100, original.rlim_max};
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(SaveBytesToFile(path, std::string(200, 'x')), EFileError);
  EXPECT_THROW(WriteBytesToFile(path, std::string(200, 'x'), {.append = true}), EFileError);
  setrlimit(RLIMIT_FSIZE, &original);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(ReadFileBytes(path), "proof");
  EXPECT_THAT(ListFilesByMask(folder / "*", false), ElementsAre("a.xml"));
  EXPECT_THROW(SaveBytesToFile("/dev/full", "x"), EFileError);
}

TEST(Files, AWriteProtectedFileIsNotReplaced) {
  const test::TempFolder folder;
  const std::string path = folder.Write("a.xml", "proof");
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(path, std::filesystem::perms(0444));
  constexpr uid_t kNobody = 65534;
  const uid_t user = geteuid();
  ASSERT_EQ(seteuid(user == 0 ? kNobody : user), 0);  // root may write anything
  EXPECT_NO_THROW(SaveBytesToFile(folder / "b.xml", "new"));
  EXPECT_THROW(SaveBytesToFile(path, "new"), EFileError);
  ASSERT_EQ(seteuid(user), 0);
  EXPECT_EQ(ReadFileBytes(path), "proof");
}

TEST(Files, MasksMatchInAnyCaseAndSort) {
  const test::TempFolder folder;
  const auto now = std::filesystem::file_time_type::clock::now();
  int age = 0;
  for (const char* name : {"b.XML", "C.xml", "a.xml", "a.xml.tmp"}) {
    std::filesystem::last_write_time(folder.Write(name, "x"), now - std::chrono::hours(++age));
  }
  EXPECT_THAT(ListFilesByMask(folder / "*.xml", false, FileSort::byName), ElementsAre("a.xml", "b.XML", "C.xml"));
  EXPECT_THAT(ListFilesByMask(folder / "?.x*l", true, FileSort::byDate, SortOrder::descending),
              ElementsAre(folder / "b.XML", folder / "C.xml", folder / "a.xml"));
  EXPECT_THAT(ListFilesByMask(folder / "missing/*"), IsEmpty());
}

TEST(Files, PathTexts) {
  EXPECT_EQ(WithTrailingBackslash(" xml\\2024 "), "xml/2024/");
  EXPECT_EQ(WithTrailingBackslash(" "), "");
  EXPECT_EQ(WithExtension("a.b\\c", ".txt"), "a.b\\c.txt");
  EXPECT_TRUE(FileExists(HostExeFolder() + "foundation_tests"));
}

TEST(IniFile, TheFirstOfARepeatedNameIsFoundInAnyCase) {
  const IniFile ini("x=0\r[ Ide ]\n; a=comment\n A = 1 = 2 \r\na=3\nempty=\nhex=0x1F\nnokey\n[IDE]\nb=4\n");
  EXPECT_EQ(ini.ReadString("ide", "a"), "1 = 2");
  EXPECT_EQ(ini.ReadString("ide", "empty", "default"), "");
  EXPECT_EQ(ini.ReadInteger("ide", "empty", 7), 7);
  EXPECT_EQ(ini.ReadInteger("ide", "HEX", 7), 31);
  EXPECT_EQ(ini.Text(), "[Ide]\r\nA=1 = 2\r\nempty=\r\nhex=0x1F\r\n\r\n");
}

TEST(IniText, ReadsASectionAsIniFileDoes) {
  const IniText ini(
      "x=0\r[ Ide ]\n; a=comment\n A = 1 = 2 \r\na=3\nempty=\n  [Emit] \r\rb=4\r\n[IDE]\nb=5\n[emit]\nc=6\n[k=v]\nd=7");
  EXPECT_TRUE(ini.SectionExists("IDE"));
  EXPECT_FALSE(ini.SectionExists("x"));
  EXPECT_EQ(ini.Section("ide").Text(), "[Ide]\r\nA=1 = 2\r\nempty=\r\n\r\n");
  EXPECT_EQ(ini.Section("EMIT").Text(), "[Emit]\r\nb=4\r\n\r\n");
  EXPECT_EQ(ini.Section("K=V").Text(), "[k=v]\r\nd=7\r\n\r\n");
  EXPECT_TRUE(ini.Section("none").empty());
  EXPECT_TRUE(IniText("x=0\n").empty());
}

TEST(IniFile, EveryKeyIsFoundAsASectionGrowsLong) {
  IniFile ini;
  for (int count = 1; count <= 200; ++count) {
    ini.WriteInteger("s", "key" + std::to_string(count), count);
    ini.WriteInteger("s", "KEY1", -count);
    ASSERT_EQ(ini.Entries("s").size(), count);
    ASSERT_EQ(ini.ReadInteger("s", "Key1", 0), -count);
    for (int i = 2; i <= count; ++i) ASSERT_EQ(ini.ReadInteger("s", "Key" + std::to_string(i), 0), i);
    ASSERT_FALSE(ini.ValueExists("s", "key0"));
  }
}

TEST(IniFile, EscapesAreResolvedInTextButNotInAFile) {
  const test::TempFolder folder;
  IniFile ini;
  LoadIniFromFileOrText(folder.Write("a.ini", "[s]\nk=\xE7\\x41"), ini);
  EXPECT_EQ(ini.ReadString("s", "k"), "ç\\x41");
  // UTF-8 when it is valid UTF-8, and the writer's escaped backslash is the one escape a file knows.
  LoadIniFromFileOrText(folder.Write("b.ini", "[s]\nk=ç\\x5Cx41\\x5Cx5C"), ini);
  EXPECT_EQ(ini.ReadString("s", "k"), "ç\\x41\\x5C");
  LoadIniFromFileOrText(folder.Write("c.ini", "[s]\nk=C:\\x5Cdados \\x5C fim"), ini);
  EXPECT_EQ(ini.ReadString("s", "k"), "C:\\x5Cdados \\x5C fim");
  LoadIniFromFileOrText(R"([t]\x0Ak=ç\xE3o)", ini);
  EXPECT_EQ(ini.Text(), "[t]\r\nk=ção\r\n\r\n");
  // A text is reduced to ANSI, escapes or not; a file is not.
  LoadIniFromFileOrText("[t]\nk=ç☃", ini);
  EXPECT_EQ(ini.ReadString("t", "k"), "ç?");
  LoadIniFromFileOrText(folder.Write("d.ini", "[t]\nk=ç☃"), ini);
  EXPECT_EQ(ini.ReadString("t", "k"), "ç☃");
}

}  // namespace
}  // namespace orsel
