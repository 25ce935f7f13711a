#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/page.h"

namespace orsel {

// An HTML document in UTF-8 that needs no other file: each page is an inline SVG drawing with its pictures embedded.
std::string RenderHtml(std::span<const Page> pages, std::string_view title);

}  // namespace orsel
