#include "danfe/picture.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstdint>

#include "platform/handle.h"

namespace orsel {
namespace {

constexpr int kRgba = 4;
// A few header bytes can claim any size; this is beyond every logo and still fits a 32-bit host.
constexpr int64_t kMaxPixels = 50'000'000;

}  // namespace

Picture DecodePicture(BytesView file) {
  const EVuroImage unreadable("Imagem inválida ou em formato não suportado");
  const int size = file.size() <= INT_MAX ? static_cast<int>(file.size()) : 0;
  Picture picture;
  if (size == 0 || !stbi_info_from_memory(UnsignedData(file), size, &picture.width, &picture.height, nullptr)) {
    throw unreadable;
  }
  // A BMP stored top-down reports a negative height here.
  const int64_t claimed = int64_t{picture.width} * picture.height;
  if (claimed == 0 || claimed > kMaxPixels || claimed < -kMaxPixels) throw unreadable;

  const Handle<stbi_uc, stbi_image_free> pixels(
      stbi_load_from_memory(UnsignedData(file), size, &picture.width, &picture.height, nullptr, kRgba));
  if (!pixels) throw unreadable;

  const size_t count = static_cast<size_t>(picture.width) * picture.height;
  picture.rgb.reserve(count * 3);
  for (const stbi_uc* pixel = pixels.get(); pixel != pixels.get() + count * kRgba; pixel += kRgba) {
    const int alpha = pixel[3];
    for (int channel = 0; channel < 3; ++channel) {
      picture.rgb += static_cast<char>(255 - (255 - pixel[channel]) * alpha / 255);
    }
  }
  return picture;
}

}  // namespace orsel
