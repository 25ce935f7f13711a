/*
 * Builds the steps that the speed benchmark measures the library against. Each step parses its XML
 * with libxml2, and the signing one goes on to canonicalise, sign and validate the tree. Schema
 * and key are made once, before any timing, and a failure throws instead of giving a figure that
 * is too good.
 */
#include "bench/floors.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

#include "security/openssl_handles.h"

namespace orsel::bench {
namespace {

using Tree = Handle<xmlDoc, xmlFreeDoc>;

void Require(bool succeeded, const char* what) {
  if (!succeeded) throw std::runtime_error(std::string("The floor failed to ") + what);
}

Tree Parse(const std::string& xml) {
  Tree tree(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, XML_PARSE_COMPACT));
  Require(tree != nullptr, "parse");
  return tree;
}

void FreeUntimed(benchmark::State& state, Tree tree) {
  state.PauseTiming();
  tree.reset();
  // The allocator puts off merging small blocks until a large one is asked for, which would be in the next parse.
  benchmark::DoNotOptimize(std::string(1 << 14, ' '));
  state.ResumeTiming();
}

void SignCanonicalForm(xmlDoc& tree, EVP_PKEY& key) {
  xmlChar* text = nullptr;
  const int size = xmlC14NDocDumpMemory(&tree, nullptr, XML_C14N_1_0, nullptr, 0, &text);
  // Takes ownership before the check, so the buffer is freed also when the check throws.
  const std::unique_ptr<xmlChar, xmlFreeFunc> canonical(text, xmlFree);
  Require(size > 0, "canonicalise");

  const EvpMdCtxPtr context(EVP_MD_CTX_new());
  // An RSA signature is as long as its key: 2048 bits are 256 bytes.
  std::array<unsigned char, 256> signature{};
  size_t length = signature.size();
  Require(EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, &key) == 1 &&
              EVP_DigestSign(context.get(), signature.data(), &length, text, static_cast<size_t>(size)) == 1,
          "sign");
}

}  // namespace

Step ParsingFloor(std::string xml) {
  // The argument is evaluated before FreeUntimed pauses the timer, so the parse is timed and the
  // freeing is not.
  return [xml = std::move(xml)](benchmark::State& state) { FreeUntimed(state, Parse(xml)); };
}

Step SigningFloor(std::string signedXml, const std::string& schemaFile) {
  const Handle<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt> compiler(xmlSchemaNewParserCtxt(schemaFile.c_str()));
  // Shared, because std::function needs a callable that can be copied, and each copy must keep
  // schema and key alive after this function returns.
  const std::shared_ptr<xmlSchema> schema(xmlSchemaParse(compiler.get()), xmlSchemaFree);
  const std::shared_ptr<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{2048}), EVP_PKEY_free);
  Require(schema && key, "prepare");

  return [xml = std::move(signedXml), schema, key](benchmark::State& state) {
    Tree tree = Parse(xml);
    SignCanonicalForm(*tree, *key);
    const Handle<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt> validator(xmlSchemaNewValidCtxt(schema.get()));
    // Zero means valid; a positive result is an invalid document and a negative one an internal
    // error.
    Require(xmlSchemaValidateDoc(validator.get(), tree.get()) == 0, "validate");
    FreeUntimed(state, std::move(tree));
  };
}

}  // namespace orsel::bench
