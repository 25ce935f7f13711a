// What libxml2 and OpenSSL alone take for a document. None of the library's code runs here, whatever can be prepared is
// prepared beforehand, and freeing the parsed tree is not timed.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace orsel::bench {

// Runs inside the timing loop. It may pause the timer.
using Step = std::function<void(benchmark::State&)>;

Step ParsingFloor(std::string xml);
// One parse, one canonicalisation, one RSA-2048 signature of its SHA-1 and one validation on the compiled schema.
Step SigningFloor(std::string signedXml, const std::string& schemaFile);

}  // namespace orsel::bench
