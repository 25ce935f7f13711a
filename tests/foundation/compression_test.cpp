#include "foundation/compression.h"

#include "foundation/binary.h"
#include "tests/support/environment.h"

namespace orsel {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

constexpr char kEvaluate[] = R"(
import gzip, io, sys, zipfile, zlib
def archive(*contents):
    file = io.BytesIO()
    with zipfile.ZipFile(file, "w", zipfile.ZIP_DEFLATED) as entries:
        for number, content in enumerate(contents):
            entries.writestr(f"{9 - number}.xml", content)
    return file.getvalue()
data = sys.stdin.buffer.read()
sys.stdout.buffer.write(eval(sys.argv[1]))
)";

// The bytes of a Python expression, in which `data` is the input.
Bytes ByPython(const std::string& expression, BytesView data) {
  const test::CommandResult result = test::RunCommand({test::kPython, "-c", kEvaluate, expression}, data);
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

// Several inflater buffers long, packed or not.
Bytes Sample() {
  Bytes data;
  for (uint32_t i = 0; i < 30000; ++i) data += std::to_string(i * 2654435761U) + '\0';
  return data;
}

TEST(Compression, OthersUnpackEveryFramingAndLevel) {
  const Bytes data = Sample();
  const Bytes gzip = GZipBytes(data);
  EXPECT_TRUE(ByPython("gzip.decompress(data)", gzip) == data);
  EXPECT_EQ(BytesToHexText(GZipBytes("")), "1F8B08000000000000FF03000000000000000000");
  EXPECT_EQ(CompressStreamFramed("a", TDeflateLevel::fastest, TFramingKind::gzip)[8], 4);
  EXPECT_EQ(CompressStreamFramed("a", TDeflateLevel::maximum, TFramingKind::gzip)[8], 2);

  const Bytes stored = CompressStreamFramed(data, TDeflateLevel::none, TFramingKind::zlib);
  EXPECT_THAT(stored, StartsWith("\x78\x9C"));
  EXPECT_GT(stored.size(), data.size());
  EXPECT_TRUE(ByPython("zlib.decompress(data)", stored) == data);

  const Bytes plain = CompressStreamFramed(data, TDeflateLevel::maximum, TFramingKind::plain);
  EXPECT_THAT(plain, StartsWith("\x78\xDA"));
  EXPECT_TRUE(ByPython("zlib.decompress(data)", plain) == data);
}

TEST(Compression, UnpacksWhatOthersPackAndRefusesItWhenCutShort) {
  const Bytes data = Sample();
  const std::pair<const char*, TCompressionKind> cases[] = {
      {"gzip.compress(data)", TCompressionKind::gzip},
      {R"(b"\x1f\x8b\x08\x1e" + bytes(6) + b"\3\0a\0c" + b"name\0comment\0" + b"CC" + gzip.compress(data)[10:])",
       TCompressionKind::gzip},
      {"zlib.compress(data)", TCompressionKind::zlib},
      {"zlib.compress(data, 9)", TCompressionKind::unknown},
      {"archive(data, b'second')", TCompressionKind::zip},
  };
  for (const auto& [expression, kind] : cases) {
    SCOPED_TRACE(expression);
    const Bytes packed = ByPython(expression, data);
    EXPECT_EQ(DetectCompression(packed), kind);
    EXPECT_TRUE(DecompressBytes(packed) == data);
    EXPECT_EQ(UnpackStream(packed).verified, kind != TCompressionKind::unknown);

    const Bytes small = ByPython(expression, "<resNFe>small</resNFe>");
    for (size_t size = 0; size < small.size() - 4; ++size) {  // a small zip file ends in four zeros that it can spare
      EXPECT_THROW(UnpackBytes(small.substr(0, size)), ECompressionError) << size;
    }
  }
}

TEST(Compression, DamageIsReportedOrRaised) {
  const std::pair<TFramingKind, size_t> trailerBytes[] = {
      {TFramingKind::gzip, 8}, {TFramingKind::gzip, 1}, {TFramingKind::zlib, 1}};
  for (const auto& [framing, fromEnd] : trailerBytes) {
    Bytes packed = CompressStreamFramed("invoice", TDeflateLevel::standard, framing);
    packed[packed.size() - fromEnd] ^= 1;
    EXPECT_EQ(UnpackStream(packed).data, "invoice");
    EXPECT_FALSE(UnpackStream(packed).verified);
    EXPECT_THROW(UnpackBytes(packed), ECompressionError);
  }

  const Bytes wrongCrc = ByPython("archive(data).replace(zlib.crc32(data).to_bytes(4, 'little'), b'CRC!')", "invoice");
  EXPECT_THROW(UnpackBytes(wrongCrc), ECompressionError);
  EXPECT_THROW(UnzipFirstEntry(ByPython("archive()", "")), ECompressionError);
  EXPECT_THROW(UnpackBytes("<resNFe/>"), ECompressionError);
}

TEST(Compression, BombsEndInAnError) {
  for (const char* pack : {"gzip.compress", "archive"}) {
    const Bytes bomb = ByPython(pack + ("(bytes(" + std::to_string(kMaxUnpackedSize + 1) + "))"), "");
    EXPECT_THAT([&] { UnpackBytes(bomb); }, ThrowsMessage<ECompressionError>(HasSubstr("limite")));
  }
}

TEST(Compression, ChecksumsGiveThePublishedCheckValues) {
  EXPECT_EQ(StreamCrc16("123456789"), 0x6F91);
  EXPECT_EQ(StreamCrc32("123456789"), 0xCBF43926);
  EXPECT_EQ(StreamAdler32("6789", StreamAdler32("12345")), 0x091E01DEU);
  EXPECT_EQ(StreamAdler32({}, 0x091E01DE), 0x091E01DEU);
}

}  // namespace
}  // namespace orsel
