#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/system/Files.h"
#include "support/LoopbackServer.h"

// Pages that a broken or hostile server could send in place of the maker's, and good ones to set
// beside them, some on the style sheets of frameworks as their packages ship them. Each has a good
// title, so that one that shows is taken for a good page.
struct HostilePage {
  std::string name;
  std::string document;
  // What the document links to, by path on the same server.
  std::vector<std::pair<std::string, std::string>> files;

  void serve(LoopbackServer& server, const std::string& path) const {
    server.answer(path, {.body = document, .contentType = "text/html"});
    for (const auto& [file, body] : files) server.answer(file, {.body = body});
  }
};

namespace hostile {

inline std::string repeated(std::string_view part, int times) {
  std::string text;
  text.reserve(part.size() * times);
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// The pattern with each number from `from` up to `to`.
inline std::string numbered(std::string_view pattern, int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) text += fmt::vformat(pattern, fmt::make_format_args(i));
  return text;
}

inline std::string page(std::string_view head, std::string_view body) {
  return fmt::format(
      "<!DOCTYPE html><html><head><meta charset=utf-8><title>お知らせ</title>{}"
      "</head><body>{}</body></html>",
      head, body);
}

inline std::string nested(std::string_view open, std::string_view close, int depth,
                          std::string_view inside) {
  return repeated(open, depth) + std::string(inside) + repeated(close, depth);
}

inline std::string nestedTables(int depth, std::string_view inside) {
  return nested("<table><tr><td>", "</td></tr></table>", depth, inside);
}

inline std::string bigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

inline std::string chunk(std::string_view type, std::string_view data) {
  const std::string typed = std::string(type) + std::string(data);
  return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(crc32(typed));
}

// A zlib stream of that many zero bytes in one block of the fixed codes: a zero, and then copies
// of 258 bytes from one back, at 13 bits each.
inline std::string zeros(std::uint64_t count) {
  std::string out = "\x78\x01";
  std::uint32_t pending = 0;
  int bits = 0;
  const auto put = [&](std::uint32_t value, int length) {
    pending |= value << bits;
    for (bits += length; bits >= 8; bits -= 8, pending >>= 8) out += static_cast<char>(pending);
  };
  // Codes go in from their first bit, and everything else from its last.
  const auto code = [&](std::uint32_t value, int length) {
    for (int bit = length - 1; bit >= 0; --bit) put(value >> bit & 1, 1);
  };
  constexpr std::uint32_t ZERO = 0x30;
  constexpr std::uint32_t COPY_258 = 0xC5;
  put(0b011, 3);  // The last block, of the fixed codes.
  code(ZERO, 8);
  std::uint64_t left = count - 1;
  for (; left >= 258; left -= 258) {
    code(COPY_258, 8);
    code(0, 5);  // From one byte back.
  }
  for (; left > 0; --left) code(ZERO, 8);
  code(0, 7);  // The end of the block.
  if (bits > 0) out += static_cast<char>(pending);
  // The check sum of zeros: 1, and the count.
  return out + bigEndian(static_cast<std::uint32_t>(count % 65521) << 16 | 1);
}

// A grey picture, all black. Without its rows it is a header that promises them.
inline std::string blackPng(std::uint32_t width, std::uint32_t height, bool rows = true) {
  const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\0\0\0\0", 5);
  std::string png = "\x89PNG\r\n\x1A\n" + chunk("IHDR", header);
  if (rows) png += chunk("IDAT", zeros(std::uint64_t{height} * (width + 1)));
  return png + chunk("IEND", "");
}

// A grey PNG of 100 x 100 with text chunks before its rows, each of `bytes` zeros compressed.
inline std::string pngWithText(int chunks, std::uint64_t bytes) {
  const std::string png = blackPng(100, 100);
  const std::string text = chunk("zTXt", std::string("note\0\0", 6) + zeros(bytes));
  return png.substr(0, 33) + repeated(text, chunks) + png.substr(33);
}

// A progressive grey JPEG of 8 x 8 in six scans, and its last scan again `more` times. Said to be
// larger, it is as large, and the decoder makes up what its scans lack.
inline std::string progressiveJpeg(int more = 0, std::uint16_t side = 8) {
  static const std::string jpeg(
      "\xFF\xD8\xFF\xDB\x00\x43\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05"
      "\x08\x05\x05\x04\x04\x05\x0A\x07\x07\x06\x08\x0C\x0A\x0C\x0C\x0B\x0A\x0B\x0B\x0D\x0E\x12"
      "\x10\x0D\x0E\x11\x0E\x0B\x0B\x10\x16\x10\x11\x13\x14\x15\x15\x15\x0C\x0F\x17\x18\x16\x14"
      "\x18\x12\x14\x15\x14\xFF\xC2\x00\x0B\x08\x00\x08\x00\x08\x01\x01\x11\x00\xFF\xC4\x00\x14"
      "\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\xFF\xDA\x00\x08"
      "\x01\x01\x00\x00\x00\x01\x1F\xFF\xC4\x00\x16\x10\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x04\x07\xFF\xDA\x00\x08\x01\x01\x00\x01\x05\x02\x5A\x6C\x7F"
      "\xFF\xC4\x00\x16\x10\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
      "\x33\xA1\xFF\xDA\x00\x08\x01\x01\x00\x06\x3F\x02\x54\x3F\xFF\xC4\x00\x15\x10\x01\x01\x00"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x31\xFF\xDA\x00\x08\x01\x01\x00"
      "\x01\x3F\x21\x80\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x10\xFF\x00\xFF\xC4\x00\x14\x10\x01"
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xDA\x00\x08\x01\x01"
      "\x00\x01\x3F\x10\x53\xFF\xD9",
      271);
  const std::string_view last = std::string_view(jpeg).substr(jpeg.size() - 13, 11);
  const std::string size{static_cast<char>(side >> 8), static_cast<char>(side)};
  return jpeg.substr(0, 76) + size + size + jpeg.substr(80, jpeg.size() - 82) +
         repeated(last, more) + "\xFF\xD9";
}

// A GIF of 100 x 100 whose picture is `clears` codes that start its table again, with one byte in
// each block: as much work as a decoder can be given for nothing.
inline std::string gifOfClears(int clears) {
  std::string gif = std::string("GIF89a\x64\x00\x64\x00\x80\x00\x00", 13) +
                    std::string("\x00\x00\x00\xFF\xFF\xFF", 6) +
                    std::string("\x2C\x00\x00\x00\x00\x64\x00\x64\x00\x00\x08", 11);
  // Codes of 9 bits: the clear is 256.
  std::uint32_t pending = 0;
  int bits = 0;
  for (int i = 0; i < clears; ++i) {
    pending |= 256u << bits;
    for (bits += 9; bits >= 8; bits -= 8, pending >>= 8)
      gif += std::string{'\x01', static_cast<char>(pending)};
  }
  return gif + std::string("\x00\x3B", 2);
}

// A GIF of that size whose picture ends as soon as it begins: its decoder makes room for all of it.
inline std::string blankGif(std::uint16_t width, std::uint16_t height) {
  const auto little = [](std::uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  };
  return "GIF89a" + little(width) + little(height) + std::string("\x80\x00\x00", 3) +
         std::string("\x00\x00\x00\xFF\xFF\xFF", 6) + std::string("\x2C\x00\x00\x00\x00", 5) +
         little(width) + little(height) + std::string("\x00\x02\x01\x2C\x00\x3B", 6);
}

// Words of an article in English, or letters of one in Japanese, in paragraphs of a hundred.
inline std::string article(int words, bool japanese) {
  constexpr std::string_view ENGLISH[] = {"the",   "box", "opens", "when", "a",     "dial",
                                          "turns", "to",  "its",   "mark", "under", "light"};
  constexpr std::string_view JAPANESE[] = {"箱", "が", "開", "く", "と", "光", "る", "。"};
  std::string text;
  for (int word = 0; word < words; ++word) {
    if (word % 100 == 0) text += word ? "</p><p>" : "<p>";
    if (japanese) {
      text += JAPANESE[(word * 7 + word / 8) % std::size(JAPANESE)];
    } else {
      text += ENGLISH[(word * 5 + word / 12) % std::size(ENGLISH)];
      text += ' ';
    }
  }
  return text + "</p>";
}

// A page with `count` files at the numbered path. Pictures are shown; style sheets, only named.
template <class Body>
HostilePage manyFiles(std::string name, std::string_view head, int count, std::string_view path,
                      Body body) {
  HostilePage page{std::move(name)};
  std::string images;
  for (int i = 0; i < count; ++i) {
    const std::string file = fmt::vformat(path, fmt::make_format_args(i));
    if (file.ends_with(".png")) images += "<img src=" + file + ">";
    page.files.emplace_back(file, body(i));
  }
  page.document = hostile::page(head, images.empty() ? "箱" : images);
  return page;
}

// A framework's style sheet, as its package ships it, from the tests' fixtures.
inline std::string styleSheet(std::string_view name) {
  return rt::files::read(rt::files::executableDirectory() / "tests/fixtures/style-sheets" / name);
}

// A wall of app cards, each with an icon, a name, a line and a button, in the markup that `card`
// gives, on the framework's sheet and those named beside it.
inline HostilePage cardWall(std::string name, std::vector<std::string> sheets,
                            std::string_view open, std::string_view card, std::string_view close,
                            int cards) {
  HostilePage wall{std::move(name)};
  std::string links;
  for (const std::string& sheet : sheets) {
    links += "<link rel=stylesheet href=/css/" + sheet + ">";
    wall.files.emplace_back("/css/" + sheet, styleSheet(sheet));
  }
  std::string body(open);
  for (int i = 0; i < cards; ++i) body += fmt::vformat(card, fmt::make_format_args(i));
  wall.document =
      page("<meta name=viewport content='width=device-width'>" + links, body + std::string(close));
  wall.files.emplace_back("/icon.png", blackPng(96, 96));
  return wall;
}
}  // namespace hostile

// The good pages come first. Generating them all takes a fraction of a second.
inline std::vector<HostilePage> hostilePages() {
  using namespace hostile;
  constexpr std::string_view TAILWIND_CARD =
      "<div class='max-w-sm rounded overflow-hidden shadow-lg dark:bg-gray-800'><img class=w-full "
      "src=/icon.png><div class='px-6 py-4'><div class='font-bold text-xl mb-2 "
      "dark:text-white'>箱{}"
      "</div><p class='text-gray-700 text-base'>ひとことの紹介文。</p><a "
      "href=https://games.example/ class='bg-blue-500 hover:bg-blue-700 text-white "
      "font-bold py-2 px-4 rounded'>入手する</a></div></div>";
  std::vector<HostilePage> pages = {
      {"good",
       page("<style>body { margin: 0 } a { display: block; height: 120px } td { padding: 4px }"
            "</style>",
            R"(<a href="https://games.example/1"><img src="/icon.png" width=100>新作の箱</a>)"
            "<table border=1><tr><td colspan=2>今週のおすすめ<tr><td>箱<td>パズル</table>"),
       {{"/icon.png", blackPng(100, 100)}}},
      // As a phone's page is made, with a viewport tag and the rules of a whole site.
      {"good-of-1000-rules",
       page("<meta name=viewport content='width=640'><style>" + repeated("p { color: red }", 1000) +
                "</style>",
            "<img src=/icon.png>新作の箱"),
       {{"/icon.png", blackPng(100, 100)}}},
      {"tables-3-deep", page("", nestedTables(3, "箱"))},
      // Those that the title met.
      {"tables-16-deep", page("", nestedTables(16, "箱"))},
      {"tables-30-deep", page("", nestedTables(30, "箱"))},
      {"colspan-2147483647", page("", "<table><tr><td colspan=2147483647>x</td></tr></table>")},
      {"selector-of-10000-parts", page("<style>" + repeated("a ", 10'000) + "{}</style>", "箱")},
      {"text-of-1-MiB", page("", repeated("box ", 1 << 18))},
      // Others.
      {"divs-600-deep", page("", nested("<div>", "</div>", 600, "箱"))},
      // Within the document's size, and long to lay out.
      {"text-of-500-KiB", page("", repeated("box ", 128'000))},
      {"rowspan-2147483647", page("", "<table><tr><td rowspan=2147483647>x<td>y<tr><td>z</table>")},
      {"sheet-of-10-MiB",
       page("<link rel=stylesheet href=/huge.css>", "箱"),
       {{"/huge.css", repeated("p{color:red}", (10 << 20) / 12)}}},
      {"picture-of-30000-square-header",
       page("", "<img src=/huge.png>"),
       {{"/huge.png", blackPng(30'000, 30'000, false)}}},
      manyFiles("pictures-of-8000-square", "", 20, "/big/{}.png",
                [picture = blackPng(8000, 8000)](int) { return picture; }),
      // Every rule applies to every element.
      {"rules-80000-over-2800-elements",
       page("<style>" + repeated("i{}", 80'000) + "</style>", repeated("<i>x</i>", 2800))},
      {"css-tables-30-deep",
       page("<style>div { display: table }</style>", nested("<div>", "</div>", 30, "箱"))},
      {"backtracking-selector", page("<style>b a a a a a a a x { color: red }</style>",
                                     nested("<a>", "</a>", 400, "<x>箱</x>"))},
      // Each element keeps a copy of every declaration that a rule gives it.
      {"declarations-20000-for-every-element", page(
                                                   "<style>* {" +
                                                       [] {
                                                         std::string declarations;
                                                         for (int i = 0; i < 20'000; ++i)
                                                           declarations += fmt::format("p{}:1;", i);
                                                         return declarations;
                                                       }() +
                                                       "}</style>",
                                                   repeated("<i>x</i>", 2500))},
      manyFiles("pictures-of-4-MiB-noise", "", 5, "/noise/{}.png",
                [](int i) {
                  return std::string("\x89PNG", 4) +
                         std::string((4 << 20) - 64, char('a' + i % 26));
                }),
      // Thousands of tags that are never closed, each a parse error.
      {"unclosed-tags-1200", page("", repeated("<b>", 1200) + "箱")},
      {"a-word-of-200-KiB", page("", "<p>" + repeated("x", 200 << 10))},
      {"words-15000", page("", repeated("箱 ", 15'000))},
      // Each sheet names the next, so each is asked for only once the one before has come.
      manyFiles("imports-150-chained", "<link rel=stylesheet href=/import/0.css>", 150,
                "/import/{}.css",
                [](int i) { return fmt::format("@import '{}.css'; p {{ color: red }}", i + 1); }),
      // A parser compares each attribute of a tag with all those before it.
      {"attributes-40000-on-one-tag", page("", "<p " + numbered("a{} ", 0, 40'000) + ">箱")},
      {"body-tags-1000-adding-attributes", page("", "<body " + numbered("a{} ", 0, 200) + ">" +
                                                        numbered("<body b{}>", 0, 1000) + "箱")},
      // Bold tags left open in a block are made again in each block after it.
      {"formatting-made-again-in-2700-blocks",
       page("", "<div>" + numbered("<b class={}>", 0, 500) + "</div>" +
                    repeated("<div>x</div>", 2700))},
      // Frames leave text out, and a parser notes each letter left out.
      {"frameset-hiding-500000-letters",
       "<html><head><meta charset=utf-8><title>お知らせ</title></head>" +
           repeated("<frameset>", 500) + repeated("x", 500'000)},
      // Every rule asks the element for one of its classes, which each match looks for among all.
      {"classes-100000-under-3000-rules",
       page("<style>" + numbered(".c{} {{ color: red }}", 0, 3000) + "</style>",
            "<p class='" + numbered("c{} ", 0, 3000) + repeated("x ", 100'000) + "'>箱")},
      // litehtml reads each @media block inside the one around it.
      {"media-nested-20000-deep",
       page("<style>" + nested("@media all{", "}", 20'000, "p{color:red}") + "</style>", "箱")},
      {"media-nested-5000-deep",
       page("<style>" + nested("@media all{", "}", 5000, "p{color:red}") + "</style>", "箱")},
      {"supports-nested-20000-deep",
       page("<style>" + nested("@supports (display:grid){", "}", 20'000, "p{color:red}") +
                "</style>",
            "箱")},
      {"braces-nested-20000-deep-in-a-rule",
       page("<style>" + nested("a{", "}", 20'000, "color:red") + "</style>", "箱")},
      // Each "}" that closes nothing was followed by a copy of the rest of the sheet.
      {"braces-closing-nothing-50000",
       page("<style>" + repeated("a}", 50'000) + "p{color:red}</style>", "箱")},
      {"comments-60000", page("<style>" + repeated("/**/", 60'000) + "</style>", "箱")},
      // A custom property that refers to itself, and values that double with each property.
      {"custom-property-referring-to-itself",
       page("<style>*{--a:var(--a) x;color:var(--a)}</style>", "<b><i>箱</i></b>")},
      {"custom-properties-doubling-40-times",
       page(
           "<style>:root{--v0:xxxxxxxx;" +
               [] {
                 std::string doubling;
                 for (int i = 1; i < 40; ++i) {
                   doubling += fmt::format("--v{0}:var(--v{1}) var(--v{1});", i, i - 1);
                 }
                 return doubling;
               }() +
               "}</style>",
           "<b><i>箱</i></b>")},
      // Good pages on frameworks' sheets: once refused for a comment's words, a sheet's size or
      // the declarations of 45 cards.
      cardWall("good-pure-with-normalize", {"normalize-8.css", "pure-3.min.css"},
               "<div class=pure-g>",
               "<div class=pure-u-1-3><img class=pure-img src=/icon.png><h3>箱{}</h3>"
               "<p>ひとことの紹介文。</p><a href=https://games.example/ class='pure-button "
               "pure-button-primary'>入手する</a></div>",
               "</div>", 12),
      cardWall("good-semantic-ui", {"semantic-ui-2.5.min.css"},
               "<div class='ui container'><div class='ui three cards'>",
               "<div class=card><div class=image><img src=/icon.png></div><div class=content>"
               "<div class=header>箱{}</div><div class=description>ひとことの紹介文。</div></div>"
               "<div class='extra content'><a href=https://games.example/ class='ui primary "
               "button'>入手する</a></div></div>",
               "</div></div>", 12),
      cardWall("good-uikit", {"uikit-3.21.min.css"},
               "<div class=uk-container><div class='uk-child-width-1-3@m uk-grid'>",
               "<div><div class='uk-card uk-card-default'><div class=uk-card-media-top>"
               "<img src=/icon.png></div><div class=uk-card-body><h3 class=uk-card-title>箱{}"
               "</h3><p>ひとことの紹介文。</p><a href=https://games.example/ class='uk-button "
               "uk-button-primary'>入手する</a></div></div></div>",
               "</div></div>", 12),
      cardWall("good-bootstrap-wall-of-100-cards-with-icons-and-animations",
               {"font-awesome-6.min.css", "animate-4.min.css", "bootstrap-5.3.min.css"},
               "<div class=container><div class=row>",
               "<div class='col-6 col-md-4 mb-3'><div class='card animate__animated "
               "animate__fadeInUp'><img class=card-img-top src=/icon.png><div class=card-body>"
               "<h5 class=card-title>箱{}</h5><p class=card-text>ひとことの紹介文。</p>"
               "<a href=https://games.example/ class='btn btn-primary'><i class='fa-solid "
               "fa-download'></i> 入手する</a></div></div></div>",
               "</div></div>", 100),
      cardWall("good-tailwind-wall-of-100-cards", {"tailwind-2.css"},
               "<div class='container mx-auto grid grid-cols-3 gap-4'>", TAILWIND_CARD, "</div>",
               100),
      // Sheets of many megabytes, of which a wall uses some hundred rules.
      cardWall("good-tailwind-dark-wall-of-100-cards", {"tailwind-2-dark.css"},
               "<div class='dark bg-gray-900'><div class='container mx-auto grid grid-cols-3 "
               "gap-4'>",
               TAILWIND_CARD, "</div></div>", 100),
      cardWall("good-tailwind-dark-minified-wall-of-100-cards", {"tailwind-2-dark.min.css"},
               "<div class='dark bg-gray-900'><div class='container mx-auto grid grid-cols-3 "
               "gap-4'>",
               TAILWIND_CARD, "</div></div>", 100),
      cardWall("good-daisyui-with-tailwind-wall-of-100-cards",
               {"tailwind-2.css", "daisyui-4-full.css"},
               "<div data-theme=light class='container mx-auto grid grid-cols-3 gap-4'>",
               "<div class='card bg-base-100 shadow-xl'><figure><img src=/icon.png></figure>"
               "<div class=card-body><h2 class=card-title>箱{}<span class='badge "
               "badge-secondary'>新作</span></h2><p>ひとことの紹介文。</p><div class='card-actions "
               "justify-end'><a href=https://games.example/ class='btn btn-primary'>入手する</a>"
               "</div></div></div>",
               "</div>", 100),
      cardWall("good-patternfly-wall-of-100-cards", {"patternfly-5.4.min.css"},
               "<div class='pf-v5-c-page__main-section'><div class='pf-v5-l-gallery pf-m-gutter'>",
               "<div class='pf-v5-c-card pf-m-compact'><div class=pf-v5-c-card__header><img "
               "src=/icon.png width=48></div><div class=pf-v5-c-card__title><h2 "
               "class=pf-v5-c-card__title-text>箱{}</h2></div><div class=pf-v5-c-card__body>"
               "ひとことの紹介文。</div><div class=pf-v5-c-card__footer><a "
               "href=https://games.example/ class='pf-v5-c-button pf-m-primary'>入手する</a>"
               "</div></div>",
               "</div></div>", 100),
      // What litehtml is given of a sheet is what counts: every rule here names a class of the
      // document, each selector list has one that matches, and none of these tiny rules does.
      {"classes-70000-each-named-by-a-rule",
       page("<link rel=stylesheet href=/named.css>",
            "<p class='" + numbered("c{} ", 0, 70'000) + "'>箱</p>"),
       {{"/named.css", numbered(".c{}{{color:red}}", 0, 70'000)}}},
      {"selector-lists-2000-of-40-with-one-matching",
       page("<link rel=stylesheet href=/lists.css>", "<p>箱</p>"),
       {{"/lists.css",
         numbered(numbered(".x{{0}}-{}, ", 0, 39) + "p {{{{ color: red }}}}\n", 0, 2000)}}},
      {"sheet-just-under-8-MiB-of-rules-matching-nothing",
       page("<link rel=stylesheet href=/tiny.css>", "箱"),
       {{"/tiny.css", repeated("q{}", (8 << 20) / 3 - 1)}}},
      // Its size refuses it, and its rows are all there.
      manyFiles("pictures-of-20000-square-twice", "", 2, "/square/{}.png",
                [picture = blackPng(20'000, 20'000)](int) { return picture; }),
      // Each chunk inflates to 4 MiB; the picture is good, and its text is never drawn.
      manyFiles("picture-with-120-text-bombs", "", 1, "/text/{}.png",
                [](int) { return pngWithText(120, 4 << 20); }),
      // Each scan is a pass of the decoder over the picture.
      {"jpeg-of-2000-scans-over-1024-square",
       page("", "<img src=/scans.jpg>"),
       {{"/scans.jpg", progressiveJpeg(2000, 1024)}}},
      {"gif-of-1000000-one-byte-blocks",
       page("", "<img src=/clears.gif>"),
       {{"/clears.gif", gifOfClears(1'000'000)}}},
      // Markers are written while the page is painted: in roman numerals each thousand is an M.
      {"list-of-3000-upper-roman-from-2147483000",
       page("", "<ol start=2147483000 style='list-style-type:upper-roman'>" +
                    repeated("<li>箱", 3000) + "</ol>")},
      {"lists-300-of-10-lower-roman-from-2147483600",
       page("<style>ol{list-style-type:lower-roman}</style>",
            repeated("<ol start=2147483600>" + repeated("<li>箱", 10) + "</ol>", 300))},
      {"list-from-99999999999999999999",
       page("", "<ol start=99999999999999999999><li>箱<li>箱</ol>")},
      {"list-of-6000-items", page("", "<ol>" + repeated("<li>箱", 6000) + "</ol>")},
      {"list-of-9000-items", page("", "<ol>" + repeated("<li>箱", 9000) + "</ol>")},
      // Counted down through zero, from a value past what a number holds, and markers that are
      // pictures: one that never comes, one that makes each item 2000 px tall, and one past the
      // pictures' limit.
      {"list-of-9000-counting-down",
       page("", "<ol reversed>" + repeated("<li>箱", 9000) + "</ol>")},
      {"list-of-3000-values-of-2147483648-in-chinese",
       page("", "<ol style='list-style-type:cjk-ideographic'>" +
                    repeated("<li value=2147483648>箱", 3000) + "</ol>")},
      {"list-of-9000-with-a-picture-marker-that-is-missing",
       page("", "<ul style='list-style-image:url(/missing.png)'>" + repeated("<li>箱", 9000) +
                    "</ul>")},
      {"list-of-9000-with-a-picture-marker-of-2000-square",
       page("",
            "<ul style='list-style-image:url(/marker.png)'>" + repeated("<li>箱", 9000) + "</ul>"),
       {{"/marker.png", blackPng(2000, 2000)}}},
      {"list-with-a-picture-marker-of-8000-square",
       page("", "<ul style='list-style-image:url(/marker.png)'><li>箱<li>箱</ul>"),
       {{"/marker.png", blackPng(8000, 8000)}}},
      // litehtml sets the content of ::before as it is written, cut only at its blanks.
      {"before-of-one-word-of-300-KiB",
       page("<style>p::before{content:\"" + repeated("x", 300 << 10) + "\"}</style>", "<p>箱")},
      // Each box clips all that is inside it to its rounded corners.
      {"clips-500-deep-with-radii",
       page("<style>div{overflow:hidden;border-radius:9px;padding:1px;background:#eef}</style>",
            nested("<div>", "</div>", 500, "箱"))},
      {"picture-of-1-pixel-over-a-box-of-30000-square",
       page("", "<div style='width:30000px;height:30000px;background:url(/dot.png)'></div>"),
       {{"/dot.png", blackPng(1, 1)}}},
      // litehtml walks every child of a box once for each z-index among them.
      {"z-indexes-3000-apart",
       page("", numbered("<div style='position:relative;z-index:{}'>箱</div>", 0, 3000))},
      // Between tags, litehtml makes each blank an element of its own while it holds its parser's
      // tree, where nothing is refused.
      {"blanks-520000-between-two-tags",
       page("", "<b>a</b>" + std::string(520'000, ' ') + "<b>b</b>")},
      // Each picture is scaled up over the whole band, one over another.
      {"pictures-2000-over-one-band",
       page("<style>img{position:absolute;top:0;left:0;width:640px;height:1600px}</style>",
            repeated("<img src=/icon.png>", 2000)),
       {{"/icon.png", blackPng(96, 96)}}},
      // A band costs what it holds: a page zoomed in, down a box this tall, is one box.
      {"box-2000000000-tall-zoomed-in",
       page("<meta name=viewport content=\"width=100\">",
            "<div style='height:2000000000px;background:#eef'></div>")},
      // Each word is clipped to the corners, but a band holds only some of them.
      {"article-of-10500-words-clipped-round",
       page("", "<div style='overflow:hidden;border-radius:8px'>" +
                    repeated("<p>" + repeated("箱の紹介 ", 50) + "</p>", 210) + "</div>")},
      {"cards-330-clipped-round",
       page("<style>.card{overflow:hidden;border-radius:9px;border:1px solid #ccc;margin:8px}"
            "</style>",
            repeated("<div class=card><img src=/icon.png><h3>箱の名前</h3><p>" +
                         repeated("紹介 ", 30) + "</p><a href=x>入手する</a></div>",
                     330)),
       {{"/icon.png", blackPng(96, 96)}}},
      // A long page of which one band alone would cost too much to paint.
      {"clips-200-deep-in-one-band-of-a-long-article",
       page("<style>.r{overflow:hidden;border-radius:9px;padding:1px}</style>",
            repeated("<p>" + repeated("箱の紹介 ", 50) + "</p>", 100) +
                nested("<div class=r>", "</div>", 200, "箱") +
                repeated("<p>" + repeated("箱の紹介 ", 50) + "</p>", 100))},
      // litehtml makes an element of each ::before and ::after that a rule is given to, and of
      // each word and each blank of its content.
      {"pseudo-elements-with-borders-over-9000-divs",
       page("<style>*::before,*::after{content:'ab';display:block;border:1px solid red;"
            "margin:1px}</style>",
            repeated("<div><span>s</span></div>", 9000))},
      {"pseudo-elements-with-borders-over-6000-divs",
       page("<style>*::before,*::after{content:'ab';display:block;border:1px solid red;"
            "margin:1px}</style>",
            repeated("<div><span>s</span></div>", 6000))},
      {"pseudo-elements-of-a-letter-over-12000-divs",
       page("<style>*::before,*::after{content:'a'}</style>",
            repeated("<div><span>s</span></div>", 12000))},
      // All at once, of each word and blank of an attribute that the content names.
      {"pseudo-content-of-an-attribute-of-250000-blanks",
       page("<style>p::before{content:attr(title)}</style>",
            "<p title='" + repeated("a ", 250'000) + "'>箱</p>")},
      // And of each blank of the text, as of each word.
      {"blanks-520000-between-two-words", page("", "<p>a" + std::string(520'000, ' ') + "b</p>")},
      // Each tag that the parser must ignore or mend is an error, which once noted the open
      // elements, here some 500, when litehtml read the document as it came.
      {"end-tags-130000-closing-nothing-under-506-divs",
       page("", repeated("<div>", 506) + "x" + repeated("</x>", 130'000))},
      {"head-tags-80000-under-506-divs",
       page("", repeated("<div>", 506) + "x" + repeated("<head>", 80'000))},
      // A form in a table is three errors, however it is written.
      {"forms-30000-in-a-table-under-500-divs",
       page("", repeated("<div>", 500) + "<table>" + repeated("<form></form>", 30'000) +
                    "<tr><td>箱</table>")},
      // Each quote in a value written without quotes is an error of its own.
      {"quotes-500000-in-an-attribute-value",
       page("", "<p title=x" + std::string(500'000, '"') + ">箱</p>")},
      // Comments are elements of litehtml's, which show nothing.
      {"comments-70000-in-the-document", page("", repeated("<!---->", 70'000) + "箱")},
      // Rows beside one another that lie in no table and hold no cells get a table, a row group
      // and a cell of litehtml's own each, and each is moved out of all its siblings.
      {"rows-9900-in-no-table",
       page("<style>u{display:table-row}</style>", repeated("<u>x</u><b></b>", 9900))},
      // gumbo stops on one of its own assertions as it parses this.
      {"cdata-in-math-in-a-table", page("", "<table><math><mi><![CDATA[c]]>text")},
      // litehtml follows a null pointer as it reads this.
      {"root-shown-as-a-table-cell", page("<style>html{display:table-cell}</style>", "箱")},
      // litehtml makes a text of each attr() in one call that nothing interrupts, each a copy of
      // the whole value: gigabytes, which only the system's limit stops.
      {"content-of-500-copies-of-an-attribute-of-400000-bytes",
       page("<style>p::before{content:" + repeated(" attr(data-x)", 500) + "}</style>",
            "<p data-x='" + std::string(400'000, 'x') + "'>a</p>")},
      {"content-of-2500-copies-of-an-attribute-of-400000-bytes",
       page("<style>p::before{content:" + repeated(" attr(data-x)", 2500) + "}</style>",
            "<p data-x='" + std::string(400'000, 'x') + "'>a</p>")},
      {"content-of-20000-copies-of-an-attribute-of-400000-bytes-from-a-sheet",
       page("<link rel=stylesheet href=/copies.css>",
            "<p data-x='" + std::string(400'000, 'x') + "'>a</p>"),
       {{"/copies.css", "p::before{content:" + repeated(" attr(data-x)", 20'000) + "}"}}},
      // An HTML end tag inside foreign content, and then what would be HTML's largest element.
      {"isindex-50000-after-a-br-in-svg",
       page("", "<svg></br>" + repeated("<isindex/>", 50'000) + "</svg>")},
      // A picture that only a sheet names brings a second layout, which the first, still shown,
      // shares the page's bound with.
      {"picture-named-by-a-sheet-over-40000-paragraphs",
       page("<style>body{background:url(/img/a.png)}</style>", repeated("<p>", 40'000)),
       {{"/img/a.png", blackPng(10, 10)}}},
      // Pictures decoded into a page that already holds much.
      {"paragraphs-52000-and-a-png-of-3162-square",
       page("", repeated("<p>", 52'000) + "<img src=/big.png>"),
       {{"/big.png", blackPng(3162, 3162)}}},
      {"paragraphs-52000-and-a-gif-of-3162-square",
       page("", repeated("<p>", 52'000) + "<img src=/big.gif>"),
       {{"/big.gif", blankGif(3162, 3162)}}},
      // Lengths past what an int holds, in sums that once overflowed.
      {"width-of-536870912pt", page("", "<p style='width:536870912pt'>箱</p>")},
      {"padding-of-2147483647px", page("", "<div style='padding-left:2147483647px'>箱</div>")},
      {"margin-of-2147483648px-on-a-cell-before-its-row",
       page("", "<table><td style=margin-left:2147483648><tr><td>箱</table>")},
      {"list-item-of-a-font-of-2147483647px",
       page("", "<ol><li style='font-size:2147483647px'>箱</ol>")},
      // Long articles, which litehtml makes an element of each word and blank, and of each letter
      // of Japanese.
      {"good-article-of-31000-words", page("", article(31'000, false))},
      {"good-article-of-45000-words", page("", article(45'000, false))},
      {"good-japanese-of-60000-letters", page("", article(60'000, true))},
      {"good-japanese-of-90000-letters", page("", article(90'000, true))},
  };
  return pages;
}
