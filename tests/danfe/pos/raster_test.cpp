/*
 * Checks the conversion of pictures into one-bit rasters, packed eight dots to a byte with the
 * leftmost dot in the high bit. Bitmaps, colour pictures, image files and rows of 0 and 1 all lead
 * to the same Raster, and further functions turn one back into text or into column slices. Damaged
 * or oversized input has to raise instead of yielding a partial image.
 */
#include "danfe/pos/raster.h"

#include "danfe/pos/command_set.h"
#include "tests/danfe/pos/recording_printer.h"

namespace orsel {
namespace {

using test::FromHex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Rows are stored bottom first and padded to four bytes, so they are reversed and trimmed to two.
// The top row 7F 80 inverts to 80 7F, and clearing the six bits beyond the tenth pixel leaves 80
// 40. Without that, padding would print as black dots.
TEST(Raster, AMonochromeBmpKeepsItsLastColumnsAndNoPadding) {
  EXPECT_EQ(MonochromeBmpToRaster(test::MonochromeBmp(), true), (Raster{FromHex("80 40 7F 80"), 16, 2}));
  EXPECT_EQ(MonochromeBmpToRaster(test::MonochromeBmp(), false).dots, FromHex("7F 80 80 40"));
}

// Each case overwrites one header field: signature at 0, data offset at 10, width at 18, height at
// 22, bits per pixel at 28. A width of 33 needs rows of eight bytes, 16 in all, where the file
// holds 8. The huge sizes must be refused without overflowing the size calculation.
TEST(Raster, RefusesABmpWhoseHeaderLies) {
  const struct {
    size_t offset;
    const char* bytes;
    const char* message;
  } cases[] = {
      {0, "58", "Imagem não é BMP Monocromática"},
      {28, "18", "Imagem não é BMP Monocromática"},
      {22, "FEFFFFFF", "Altura do Bitmap [-2] inválida"},
      {18, "00", "Largura do Bitmap [0] inválida"},
      {18, "FFFFFF7F", "Largura"},
      {18, "21", "incompleta"},
      {22, "FFFFFF7F", "incompleta"},
      {10, "FFFFFFFF", "incompleta"},
  };
  for (const auto& damage : cases) {
    const Bytes patch = FromHex(damage.bytes);
    const Bytes file = test::MonochromeBmp().replace(damage.offset, patch.size(), patch);
    EXPECT_THAT([&] { MonochromeBmpToRaster(file, true); }, ThrowsMessage<EVuroImage>(HasSubstr(damage.message)));
  }
  // Each shorter prefix must fail, down to the empty file, even if just the final padding is cut
  // off.
  for (size_t size = 0; size < test::MonochromeBmp().size(); ++size) {
    EXPECT_THROW(MonochromeBmpToRaster(test::MonochromeBmp().substr(0, size), true), EVuroImage) << size;
  }
}

// A luminance equal to the threshold still counts as dark. Black, 7F grey and red print, which
// gives 11010 or D0; the inverse is 00101, or 28, with the three unused bits left at zero.
TEST(Raster, TheThresholdSplitsPixelsByLuminance) {
  const Picture picture{5, 1, FromHex("000000 7F7F7F 808080 FF0000 00FF00")};
  EXPECT_EQ(BitmapToRaster(picture, true, 127), (Raster{FromHex("D0"), 5, 1}));
  EXPECT_EQ(BitmapToRaster(picture, false, 127).dots, FromHex("28"));
}

// The transparent pixel is black underneath but must come out white, which leaves one dot, 80. An
// empty path gives an empty raster, whereas a missing file raises. The cut at 45 bytes falls
// inside the compressed pixel data, after a valid header.
TEST(Raster, APictureFileIsPrintedOnWhitePaper) {
  // Black, transparent black and white.
  constexpr char kWritePng[] = R"(
import struct, sys, zlib
def chunk(body): return struct.pack('>I', len(body) - 4) + body + struct.pack('>I', zlib.crc32(body))
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR' + struct.pack('>IIBBBBB', 3, 1, 8, 6, 0, 0, 0))
    + chunk(b'IDAT' + zlib.compress(bytes.fromhex('00 000000ff 00000000 ffffffff'))) + chunk(b'IEND')))";
  const Bytes png = test::RunCommand({test::kPython, "-c", kWritePng}).output;
  const test::TempFolder folder;
  const auto load = TVuroPosPrinterClass::ArquivoImagemToRasterStr;
  EXPECT_EQ(load(folder.Write("logo.png", png)), (Raster{FromHex("80"), 3, 1}));
  EXPECT_EQ(load(folder.Write("logo.bmp", test::MonochromeBmp())).width, 16);
  EXPECT_EQ(load(""), Raster());
  for (const Bytes& broken : {Bytes(), Bytes("logo"), png.substr(0, 45)}) {
    EXPECT_THROW(load(folder.Write("broken.png", broken)), EVuroImage);
  }
  EXPECT_THAT([&] { load("falta.bmp"); }, ThrowsMessage<EPosPrinterException>("Arquivo: falta.bmp não encontrado"));
}

// Nine columns take two bytes a row, so text rows are 16 wide and the leftover AA, half a row, is
// dropped. In the other direction the first row fixes the width at 3: "1" is filled up with blanks
// and "01111" is cut to 011, or 60.
TEST(Raster, ConvertsToAndFromAsciiArt) {
  EXPECT_THAT(RasterStrToAscII(FromHex("FF 01 AA"), 9, false), ElementsAre("1111111100000001"));
  EXPECT_THAT(RasterStrToAscII(FromHex("FF 01"), 8, true), ElementsAre("00000000", "11111110"));
  EXPECT_THAT([] { RasterStrToAscII("x", 0, false); },
              ThrowsMessage<EVuroImage>("RasterStrToAscII: AWidth é obrigatório"));
  EXPECT_EQ(AsciiArtToRaster(std::vector<std::string>{"101", "1", "01111"}), (Raster{FromHex("A0 80 60"), 3, 3}));

  // Height alone is no reason to refuse: 5000 rows pass at 832 columns but not at 5000.
  std::vector<std::string> mostlyBlank(5000);
  mostlyBlank[0] = std::string(832, '1');
  EXPECT_EQ(AsciiArtToRaster(mostlyBlank).height, 5000);
  mostlyBlank[0] = std::string(5000, '1');
  EXPECT_THROW(AsciiArtToRaster(mostlyBlank), EVuroImage);
}

// Each byte holds eight dots of one column, the top one in the high bit. Column 0 is set in rows 0
// to 7 and 9, giving FF 40, and column 1 in row 8 alone, giving 00 80. The width is padded to
// eight columns. A slice height of 0 puts the full height into one slice, and 1 makes slices one
// byte high.
TEST(Raster, SlicesRunDownTheColumns) {
  std::vector<std::string> art(10, "10");
  art[8] = "01";
  EXPECT_THAT(AsciiArtToColumnSlices(art, 0), ElementsAre(FromHex("FF40 0080") + Bytes(12, '\0')));
  EXPECT_THAT(AsciiArtToColumnSlices(art, 1),
              ElementsAre(FromHex("FF 00") + Bytes(6, '\0'), FromHex("40 80") + Bytes(6, '\0')));
  EXPECT_THAT(AsciiArtToColumnSlices({}, 0), testing::IsEmpty());
}

}  // namespace
}  // namespace orsel
