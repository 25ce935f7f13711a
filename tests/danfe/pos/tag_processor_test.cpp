/*
 * Checks how markup is split into text, simple tags and blocks and handed to two callbacks that
 * supply the replacements. Simple tags come back in square brackets and blocks in round ones, so
 * the expected strings show which callback ran and on what content.
 */
#include "danfe/pos/tag_processor.h"

#include <fmt/format.h>

#include "tests/support/environment.h"

namespace orsel {
namespace {

// The names are registered with stray spaces, capitals or missing brackets and must end up as <n>
// and </ce>. Registering </ce> as a simple tag makes an unmatched closing tag visible, and <eco>
// returns markup to show that a translation is not decoded again.
class TagProcessor : public testing::Test {
 protected:
  TagProcessor() {
    constexpr PosTag kSimple[] = {{" N ", "Negrito"}, {"/ce>"}, {"<eco>"}};
    constexpr PosTag kBlocks[] = {{"ce", "Centro"}, {"<ignorar_tags>"}, {"<n>", "Repetida"}};
    processor.AddTags(kSimple, false);
    processor.AddTags(kBlocks, true);
    processor.OnTraduzirTag = [](std::string_view tag, Bytes& translation) {
      translation = tag == "<eco>" ? "<n>" : fmt::format("[{}]", tag.substr(1, tag.size() - 2));
    };
    processor.OnTraduzirTagBloco = [](std::string_view, BytesView content, Bytes& translation) {
      translation = fmt::format("({})", content);
    };
  }

  TVuroTagProcessor processor;
};

// An unclosed block loses its opening tag while its content is still decoded. Blocks of one kind
// do not nest: the first </ce> closes the outer one. Content of <ignorar_tags> stays literal, even
// where it would join the following text into a tag.
TEST_F(TagProcessor, DecodesWellFormedAndMalformedMarkup) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"abc <XYZ> a < b", "abc <XYZ> a < b"},
      {"<N>x<CE>Y<n></Ce>", "[n]x(Y[n])"},
      {"<<n>>", "<[n]>"},
      {"<ce>x<n>", "x[n]"},
      {"<ce></ce></ce>", "()[/ce]"},
      {"<ce>a<ce>b</ce>c</ce>", "(ab)c[/ce]"},
      {"<eco>\xC7\x80<n>", "<n>\xC7\x80[n]"},
      {"<ignorar_tags><n>x</n></ignorar_tags>", "<n>x</n>"},
      {"<ce><ignorar_tags><</ignorar_tags>n></ce>", "(<n>)"},
  };
  for (const auto& [markup, decoded] : cases) EXPECT_EQ(processor.DecodificarTagsFormatacao(markup), decoded) << markup;
}

// Dropping removes registered tags but keeps block content and the unknown <x>. Switching
// translation off takes precedence and returns the markup unchanged.
TEST_F(TagProcessor, CanDropTagsOrLeaveThem) {
  const std::string markup = "<n>a<ce><n>b</ce><x>";
  processor.IgnorarTags = true;
  EXPECT_EQ(processor.DecodificarTagsFormatacao(markup), "a<n>b<x>");
  processor.TraduzirTags = false;
  EXPECT_EQ(processor.DecodificarTagsFormatacao(markup), markup);
}

TEST_F(TagProcessor, ListsEveryRegistrationButFindsTheFirst) {
  EXPECT_THAT(processor.RetornarTags(false),
              testing::ElementsAre("<n>", "</ce>", "<eco>", "<ce>", "<ignorar_tags>", "<n>"));
  EXPECT_THAT(processor.RetornarTags(), testing::IsSupersetOf({"<n> - Negrito", "<ce> - Bloco - Centro"}));
  // The lookup ignores case but needs the brackets, and the simple <n> wins over the block added
  // later.
  EXPECT_EQ(processor.Tags.AcharTag("<N>")->Sequencia, 1);
  EXPECT_EQ(processor.Tags.AcharTag("n"), nullptr);
}

// Searching to the end of the text for each of these would take hours.
TEST_F(TagProcessor, CopesWithAGreatManyUnclosedBlocks) {
  std::string markup;
  for (int i = 0; i < 200'000; ++i) markup += "<ce>x";
  // Comparing inside EXPECT_TRUE keeps a failure from printing both long strings.
  EXPECT_TRUE(processor.DecodificarTagsFormatacao(markup) == std::string(200'000, 'x'));
}

}  // namespace
}  // namespace orsel
