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

// The text that litehtml is to read for this document: the document as our parse reads it,
// written out again, so that litehtml's parse of it meets no error, each of which would have it
// copy the elements open at that point; an element deeper than DEEPEST_ELEMENT is written beside
// its parent. Throws PageRefused, for a document too large, of too many words, or of which litehtml
// would make too many elements.
// With `names`, gives it the tags, ids and classes of the elements that litehtml will make of it;
// with `references`, what those elements name; with `elements`, how many elements it will make of
// it, of words and blanks too.
std::string boundedDocument(std::string html, DocumentNames* names = nullptr,
                            std::vector<DocumentReference>* references = nullptr,
                            long* elements = nullptr);

}  // namespace rt
