#pragma once

#include <cstddef>
#include <string>

#include "runtime/core/Error.h"

namespace rt {

// What a page may cost. A page comes from a server, and whatever it sends must neither stop the
// game, nor freeze it, nor keep a core busy for long, nor take much memory: one over a limit fails
// as a page that did not arrive does.
namespace pageLimits {

constexpr std::size_t DOCUMENT_BYTES = 512 * 1024;
// As they come. The largest that common packages ship are Tailwind 2's dark build, at 5.8 MiB, and
// daisyUI's whole sheet, at 3.1 MiB, beside Tailwind 2's 3.5 MiB. Each is read once, in one pass.
constexpr std::size_t STYLE_SHEET_BYTES = 8 << 20;
constexpr std::size_t ALL_STYLE_BYTES = 10 << 20;
constexpr std::size_t PICTURE_BYTES = 4 * 1024 * 1024;
constexpr std::size_t ALL_RESOURCE_BYTES = 16 * 1024 * 1024;  // Style sheets and pictures.
// As browsers' parsers do, an element deeper than this is put beside its parent instead.
constexpr int DEEPEST_ELEMENT = 512;
// On one tag, or on all the html tags, or all the body tags, since those add to one element. A
// parser looks for each among those before it, so a tag costs the square of its attributes.
constexpr int TAG_ATTRIBUTES = 128;
// Every element that litehtml makes of the document: one of each tag and comment as the parser
// makes them (formatting tags that are open when a block ends are made again in the next, as many
// times as there are blocks), of each word and each blank of its text, of each ::before and ::after
// that a rule is given to, whether or not it gives content, and of each word and blank of the
// content, and of each box that it puts around the parts of a table that lack one. A page of
// 20,000 list items, divs of a word or table cells, which make two each, takes 0.3 to 0.55 s of a
// core to lay out and 35 to 55 MiB, painted bands besides; spans with classes on a framework's
// sheet reach the limit on processor time at some 12,000 first. The walls of 100 cards on
// frameworks make 3,200 to 4,400, 15,000 words 30,000, an article of 45,000 words 90,000, and
// Japanese text, each letter a word of litehtml's, one for each letter. The system holds a page's
// process to its bound, and this limit only refuses early what would go past it: making and laying
// out an element takes some 6 us, so that 250,000 reach the limit on processor time (128,000 words
// in one paragraph took 1.6 s), where the cheapest of them, the letters of Japanese text, take
// 0.30 KiB each in a page's process (160,000 took it from 29.8 to 77.2 MiB).
constexpr long ELEMENTS = 250'000;
constexpr std::size_t PARSER_BYTES = 32 * 1024 * 1024;
// Of what litehtml is given of all the style sheets of a page: only the rules that could match.
constexpr long RULES = 60'000;
constexpr int SELECTOR_PARTS = 32;
constexpr int NESTED_MEDIA = 16;  // litehtml reads each @media block inside the one around it.
// What litehtml keeps and copies to read what it is given of the style sheets, in a call that
// counts no steps: each selector keeps its own copy of its rule's declarations, so that this much
// is past the bound on memory before litehtml begins. (What rules give each element, which it
// keeps a copy of too, is weighed as it is made.)
constexpr std::size_t READ_STYLE_BYTES = 96 << 20;
// What var() may bring into one element's declarations: how many values, beyond four for each
// var() written, and how long each.
constexpr long SUBSTITUTIONS = 256;
constexpr std::size_t LONGEST_VARIABLE = 16 * 1024;
constexpr int SELECTOR_BRACKETS = 8;  // :not(:not(...)) and the like, one inside the other.
constexpr int NESTED_TABLES = 12;
constexpr long TABLE_CELLS = 100'000;  // Grid places, empty ones too, in all the tables.
// Decoded, in all the pictures. Each takes four bytes a pixel, and while it is decoded the
// decoder's own copy besides, and a GIF's two: 12 million had taken a page's GIF to 110 MiB.
constexpr long PICTURE_PIXELS = 10'000'000;
// A progressive JPEG is decoded over again for each of its scans, at some 3 ns a pixel, so that
// one of thousands of tiny scans would take minutes: its pixels times its scans, in all the
// pictures, with each scan counted as at least SCAN_PIXELS for what it costs to begin. Real ones
// have about ten scans, and sixteen over all the pixels take some 0.8 s.
constexpr long SCANNED_PIXELS = 16 * PICTURE_PIXELS;
constexpr long SCAN_PIXELS = 2048;
// Steps of layout: an element matched against a selector, laid out once, or a word measured. A
// page of the maker's takes some tens of thousands, and ten million take about a second.
constexpr long WORK_STEPS = 10'000'000;
// Of the optimised game. Under the sanitizers everything takes some three times as long, and the
// tests that they run lay out the same pages.
#if defined(__SANITIZE_ADDRESS__)
constexpr double SLOWER = 3;
#else
constexpr double SLOWER = 1;
#endif
constexpr double PROCESSOR_SECONDS = 1.5 * SLOWER;
// What the system lets a page's process take of the processor, whatever it is doing: for reading
// the page and laying it out, all its layouts together, and for each band that it paints. The
// counts above refuse a page before this, at a step; this stops one that counts no steps.
constexpr double PROCESS_PROCESSOR_SECONDS = 2 * SLOWER;
// What a page's parse, layout and painting hold of the heap at once, by every library, from its
// first reading until it is freed, its painted bands with it.
constexpr std::size_t PAGE_MEMORY_BYTES = 100 << 20;
// For each band of a page that is painted; what it has not reached by then stays blank.
constexpr double PAINT_SECONDS = 0.4 * SLOWER;

// What painting a band costs beyond one look at each element, counted once the page is laid out,
// for the band that would cost most wherever it lies, since a band walks into no element that
// paints nothing in it. litehtml walks the children of a box that holds positioned elements, and of
// each box inside it that is not positioned, once for each z-index among those elements: some 25 ns
// a child. A wall of 100 cards, each with a z-index of its own, looks at some 10,000 children, and
// one on Bootstrap's scale of z-indexes at 6,000; 310 boxes side by side, each with a z-index of
// its own, look at 96,720 in every band and take 2.6 ms a band to paint.
constexpr long Z_INDEX_STEPS = 100'000;
// Each element in a band, times the boxes around it that clip to rounded corners: Cairo cuts out
// every such clip again for each thing that it draws, at 3 to 10 us, the more the larger the thing.
// A wall of 100 cards that clip so is 3,100 in all; the costliest band of an article of 10,500
// words in one such box is 2,248, and takes 27 to 54 ms to paint where the words alone take 17
// to 27.
constexpr long ROUNDED_CLIPPINGS = 10'000;
// The backgrounds, pictures and borders in a band, by the area that they fill, as times over the
// band's own area: a band's worth of picture scaled up takes some 1.6 ms to paint, of one tiled
// 0.4 ms, of a rounded border 0.7 ms and of colour 0.1 ms. The walls of cards on frameworks fill
// their bands at most 2.4 times over.
constexpr double BAND_FILLS = 32;

// The HTML standard's bounds.
constexpr int MOST_COLUMNS_SPANNED = 1000;
constexpr int MOST_ROWS_SPANNED = 65534;

}  // namespace pageLimits

// The text names the limit, as in "its tables nest more than 12 deep".
class PageRefused : public Error {
 public:
  using Error::Error;
};

// What a page is refused with once it has reached its memory, wherever that is found.
inline PageRefused memoryRefused() {
  return PageRefused("it takes more than " + std::to_string(pageLimits::PAGE_MEMORY_BYTES >> 20) +
                     " MiB of memory");
}

}  // namespace rt
