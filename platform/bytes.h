#pragma once

#include <string>
#include <string_view>

namespace orsel {

// Binary or code-page data. A plain std::string or std::string_view is always UTF-8 text.
using Bytes = std::string;
using BytesView = std::string_view;

// The data as the C libraries take it.
inline const unsigned char* UnsignedData(BytesView data) { return reinterpret_cast<const unsigned char*>(data.data()); }
inline unsigned char* MutableUnsignedData(Bytes& data) { return reinterpret_cast<unsigned char*>(data.data()); }

}  // namespace orsel
