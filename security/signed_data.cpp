/*
 * Presents bytes in memory or in a file as a size with a read function, and computes digests over
 * them piece by piece. TryDigest reads consecutive ranges, so a large file is never held whole. A
 * failure in OpenSSL gives nullopt, while a failed file read raises EFileError through TryDigest.
 */
#include "security/signed_data.h"

#include <fmt/format.h>
#include <openssl/err.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/file_system.h"
#include "security/openssl_handles.h"

namespace orsel {

SignedData SignedData::InMemory(BytesView data) {
  // Only the view is captured, so the bytes must outlive the SignedData.
  return {std::ssize(data),
          [data](int64_t offset, size_t count) { return Bytes(data.substr(static_cast<size_t>(offset), count)); }};
}

SignedData SignedData::InFile(std::string_view path) {
  const std::string failure = fmt::format("Erro ao ler o arquivo: {}", path);
  // Shared because a filebuf cannot be copied; copies of the reader use one file position, so each
  // read seeks first.
  const auto file = std::make_shared<std::filebuf>();
  std::error_code error;
  const auto size = static_cast<int64_t>(std::filesystem::file_size(ToFsPath(path), error));
  if (error || !file->open(ToFsPath(path), std::ios::in | std::ios::binary)) throw EFileError(failure);

  return {
      size, [file, failure](int64_t offset, size_t count) {
        Bytes piece(count, '\0');
        // The size was taken on opening, so a file shortened since then ends in this error.
        if (file->pubseekpos(offset) != offset || file->sgetn(piece.data(), std::ssize(piece)) != std::ssize(piece)) {
          throw EFileError(failure);
        }
        return piece;
      }};
}

std::optional<Bytes> TryDigest(const char* algorithm, const SignedData& data, int pieceSize,
                               const DigestProgress& progress) {
  const EvpMdPtr method(EVP_MD_fetch(CryptoContext(), algorithm, nullptr));
  const EvpMdCtxPtr context(EVP_MD_CTX_new());
  bool sound = method && context && EVP_DigestInit_ex(context.get(), method.get(), nullptr) == 1;

  if (sound && progress) progress(0, data.size);
  // Ten bytes in pieces of 4 are read as 4, 4 and 2. The piece size must be above 0, or the loop
  // would not advance; empty data skips it and gives the digest of nothing.
  for (int64_t done = 0; sound && done < data.size;) {
    const Bytes piece = data.read(done, static_cast<size_t>(std::min<int64_t>(pieceSize, data.size - done)));
    sound = EVP_DigestUpdate(context.get(), piece.data(), piece.size()) == 1;
    done += std::ssize(piece);
    if (progress) progress(done, data.size);
  }

  Bytes digest(EVP_MAX_MD_SIZE, '\0');
  unsigned size = 0;
  if (sound && EVP_DigestFinal_ex(context.get(), MutableUnsignedData(digest), &size) == 1)
    return digest.substr(0, size);
  ERR_clear_error();
  return std::nullopt;
}

}  // namespace orsel
