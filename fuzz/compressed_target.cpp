/*
 * Feeds arbitrary bytes to UnpackBytes, starting from seeds that hold packed data in gzip, zlib,
 * plain and ZIP form.
 */
#include "foundation/binary.h"
#include "foundation/compression.h"
#include "fuzz/targets.h"

namespace orsel::fuzz {
namespace {

bool Unpack(BytesView input) { return !UnpackBytes(input).empty(); }

std::vector<Bytes> PackedSeeds() {
  constexpr BytesView kDocument = "<a><b/><b/><b/><b/></a>";
  constexpr char kZipOfDocument[] =
      "UEsDBBQAAAAIAAAAP1jeRAtHDAAAABcAAAABAAAAYbNJtLNJ0kfF+ol2AFBLAQIUAxQAAAAIAAAAP1je"
      "RAtHDAAAABcAAAABAAAAAAAAAAAAAACAAQAAAABhUEsFBgAAAAABAAEALwAAACsAAAAAAA==";
  // The 100,000 equal bytes pack into very few, so that seed expands far beyond its own size. The
  // ZIP archive is the one seed not packed here.
  return {GZipBytes(kDocument), CompressStreamFramed(kDocument, TDeflateLevel::none, TFramingKind::gzip),
          CompressStreamFramed(kDocument, TDeflateLevel::standard, TFramingKind::zlib),
          CompressStreamFramed(Bytes(100'000, 'a'), TDeflateLevel::maximum, TFramingKind::plain),
          DecodeBase64(kZipOfDocument)};
}

}  // namespace

const Target kCompressed{"compressed", Unpack, PackedSeeds};

}  // namespace orsel::fuzz
