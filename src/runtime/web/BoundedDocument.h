#pragma once

#include <string>
#include <vector>

#include "runtime/web/PageLimits.h"

namespace rt {

struct DocumentNames;

// What an element names that its page needs, as written, in the order in which litehtml reads the
// elements: a new base for the addresses that follow, the sheet of a `<link rel=stylesheet>`, the
// text of a `<style>`, and the picture of an `<img>`.
struct DocumentReference {
  enum class Kind { Base, StyleSheet, Style, Picture };
  Kind kind = Kind::Base;
  std::string text;
};

// What a document over DOCUMENT_BYTES is refused with, here or as it is downloaded.
PageRefused documentTooLarge();

// The text that a parser is to read for this document: the document itself, unless it nests
// elements deeper than DEEPEST_ELEMENT, which it then writes out again with those beside their
// parents. Throws PageRefused, for a document too large or of too many words.
// With `names`, gives it the tags, ids and classes of the elements that litehtml will make of it,
// and with `references` what those elements name.
std::string boundedDocument(std::string html, DocumentNames* names = nullptr,
                            std::vector<DocumentReference>* references = nullptr);

}  // namespace rt
