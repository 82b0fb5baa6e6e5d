#pragma once

#include <string>

#include "runtime/web/PageLimits.h"

namespace rt {

struct DocumentNames;

// What a document over DOCUMENT_BYTES is refused with, here or as it is downloaded.
PageRefused documentTooLarge();

// The text that a parser is to read for this document: the document itself, unless it nests
// elements deeper than DEEPEST_ELEMENT, which it then writes out again with those beside their
// parents. Throws PageRefused, for a document too large or of too many words.
// With `names`, gives it the tags, ids and classes of the elements that litehtml will make of it.
std::string boundedDocument(std::string html, DocumentNames* names = nullptr);

}  // namespace rt
