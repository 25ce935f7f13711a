/*
 * Writes pages as one HTML document in which each page is an SVG drawing. Rules come first, then
 * pictures, then texts, so later kinds lie over earlier ones. Positions are the page's own pixels,
 * unchanged; only font sizes are converted, from points. Pictures are encoded as BMP files and
 * embedded in base64.
 */
#include "danfe/report/html.h"

#include <fmt/format.h>

#include <cstdint>

#include "foundation/binary.h"
#include "foundation/numbers.h"
#include "foundation/xml_text.h"

namespace orsel {
namespace {

// `white-space:pre` keeps the runs of spaces that the layout aligns columns with, and `pixelated`
// keeps the edges of enlarged pictures sharp. TextElement uses the class names.
constexpr char kStyle[] =
    "svg{display:block;margin:auto;background:#fff}"
    "text{white-space:pre;font-family:Arial,Helvetica,sans-serif}"
    "image{image-rendering:pixelated}"
    ".mono{font-family:'Lucida Console',Courier,monospace}"
    ".bold{font-weight:bold}.italic{font-style:italic}.red{fill:red}";

std::string Number(double value) { return FormatFixed(value, 2); }

std::string BoxAttributes(const Box& box) {
  return fmt::format(R"(x="{}" y="{}" width="{}" height="{}")", Number(box.x), Number(box.y), Number(box.width),
                     Number(box.height));
}

// A 24-bit BMP file: rows from the bottom, each filled to a multiple of four bytes, and blue before red.
Bytes EncodeBmp(const Picture& picture) {
  // The 14 bytes of the file header and the 40 of the info header.
  constexpr int64_t kHeadersSize = 54;
  constexpr int64_t kInfoHeaderSize = 40;
  const size_t rowSize = static_cast<size_t>(picture.width) * 3;
  Bytes rows;
  // Starts at the last row, since the picture is stored from the top. The data must be whole rows,
  // or the unsigned `end` would wrap around instead of reaching 0.
  for (size_t end = picture.rgb.size(); end > 0; end -= rowSize) {
    for (size_t at = end - rowSize; at < end; at += 3)
      rows += {picture.rgb[at + 2], picture.rgb[at + 1], picture.rgb[at]};
    // A width of 5 gives 15 bytes and 1 of filling; a width of 4 gives 12 and none, thanks to the
    // outer remainder.
    rows.append((4 - rowSize % 4) % 4, '\0');
  }

  const auto field = [](int64_t value) { return IntToLittleEndianBytes(value, 4); };
  Bytes file = "BM" + field(kHeadersSize + std::ssize(rows)) + field(0) + field(kHeadersSize);
  file += field(kInfoHeaderSize) + field(picture.width) + field(picture.height);
  file += IntToLittleEndianBytes(1, 2) + IntToLittleEndianBytes(24, 2);  // planes, bits of a pixel
  // 30 bytes are written so far; the other 24 stay zero, which among other things declares
  // uncompressed pixels.
  file.resize(kHeadersSize, '\0');
  return file + rows;
}

std::string TextElement(const TextRun& run) {
  const Font& font = run.font;
  // `textLength` holds the run to the width the layout measured, even when the browser substitutes
  // another font.
  return fmt::format(R"(<text x="{}" y="{}" textLength="{}" font-size="{}" class="{}{}{}{}">{}</text>)", Number(run.x),
                     Number(run.baseline), Number(run.width), Number(font.size * kPixelsPerPoint),
                     font.face == Typeface::mono ? "mono" : "sans", font.bold ? " bold" : "",
                     font.italic ? " italic" : "", font.red ? " red" : "", EscapeXml(run.text));
}

}  // namespace

std::string RenderHtml(std::span<const Page> pages, std::string_view title) {
  // The style goes in as an argument, so its braces are not read as format fields.
  std::string html = fmt::format(
      "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head><meta "
      "charset=\"utf-8\"/><title>{}</title><style>{}</style></head>\n"
      "<body>\n",
      EscapeXml(title), kStyle);
  for (const Page& page : pages) {
    html += fmt::format("<svg width=\"{}\" height=\"{}\">\n", Number(page.width), Number(page.height));
    for (const Box& rule : page.rules) html += fmt::format("<rect {}/>\n", BoxAttributes(rule));
    for (const PlacedPicture& placed : page.pictures) {
      html += fmt::format("<image {} href=\"data:image/bmp;base64,{}\"/>\n", BoxAttributes(placed.box),
                          EncodeBase64(EncodeBmp(placed.picture)));
    }
    for (const TextRun& run : page.texts) html += TextElement(run) + '\n';
    html += "</svg>\n";
  }
  return html + "</body>\n</html>\n";
}

}  // namespace orsel
