/*
 * Files each selector of a sheet once, under a single key or among the leftovers, so that an
 * element's keys and its parent's lead straight to the selectors worth trying. The constructor and
 * later lookups must share one StyleKeys, not cleared in between, or their numbers no longer
 * agree. A lookup gathers from the buckets, then drops selectors whose outer parts ask for a key
 * not held at that moment, so enter() must have run for the surrounding elements first.
 */
#include "runtime/web/SelectorIndex.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace rt {
namespace {

std::string lowered(std::string text) {
  // A char may be negative, as in UTF-8 names, and tolower is undefined for such values, hence the
  // cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

int StyleKeys::numberOf(std::string key) {
  // A new key takes the count so far, so numbers run 0, 1, 2 and held_, grown in step, has a slot
  // for each.
  const auto [found, added] = numbers_.try_emplace(std::move(key), numbers_.size());
  if (added) held_.push_back(0);
  return found->second;
}

std::vector<int> StyleKeys::of(const litehtml::element& element) {
  std::vector<int> keys{numberOf(std::string("t") + element.get_tagName())};
  if (const char* id = element.get_attr("id")) keys.push_back(numberOf('#' + lowered(id)));
  if (const char* names = element.get_attr("class")) {
    litehtml::string_vector classes;
    litehtml::split_string(names, classes, " ");
    for (const std::string& name : classes) keys.push_back(numberOf('.' + lowered(name)));
  }
  return keys;
}

std::vector<int> StyleKeys::allOf(const litehtml::css_element_selector& part) {
  std::vector<int> keys;
  for (const auto& attribute : part.m_attrs) {
    // Skipping other conditions yields fewer keys, which can only let in more candidates.
    if (attribute.condition != litehtml::select_equal) continue;
    if (attribute.attribute == "id") keys.push_back(numberOf('#' + lowered(attribute.val)));
    if (attribute.attribute == "class") {
      for (const std::string& name : attribute.class_val) {
        keys.push_back(numberOf('.' + lowered(name)));
      }
    }
  }
  if (!part.m_tag.empty() && part.m_tag != "*") keys.push_back(numberOf('t' + part.m_tag));
  return keys;
}

SelectorIndex::SelectorIndex(const litehtml::css& css, StyleKeys& keys)
    : size_(css.selectors().size()), needs_(size_) {
  const auto& selectors = css.selectors();
  // A part is filed under the key that the fewest parts ask for, as ".button" rather than ".ui".
  std::unordered_map<int, int> asked;
  for (const auto& selector : selectors) {
    for (const int key : keys.allOf(selector->m_right)) ++asked[key];
  }
  const auto rarest = [&](const litehtml::css_element_selector& part) -> std::optional<int> {
    std::optional<int> best;
    for (const int key : keys.allOf(part)) {
      // A tie keeps the earlier key, and allOf puts the tag last, so a class wins over an equally
      // common tag.
      if (!best || asked[key] < asked[*best]) best = key;
    }
    return best;
  };
  for (int i = 0; i < static_cast<int>(selectors.size()); ++i) {
    // A part before ">" or " " is asked of an element that holds this one, and that element has
    // every key that the part asks for.
    for (const litehtml::css_selector* part = selectors[i].get(); part->m_left;
         part = part->m_left.get()) {
      if (part->m_combinator == litehtml::combinator_child ||
          part->m_combinator == litehtml::combinator_descendant) {
        // For ".menu > li + .on" this adds only ".menu": the li is a sibling, not an element
        // around this one.
        for (const int key : keys.allOf(part->m_left->m_right)) needs_[i].push_back(key);
      }
    }
    const litehtml::css_selector* selector = selectors[i].get();
    if (const auto key = rarest(selector->m_right)) {
      own_[*key].push_back(i);
      continue;
    }
    // Across siblings to the first child, whose parent is the element's parent.
    while (selector->m_left && (selector->m_combinator == litehtml::combinator_adjacent_sibling ||
                                selector->m_combinator == litehtml::combinator_general_sibling)) {
      // For "ul > li + *" this steps from "*" to li, and the selector is then filed under its
      // parent's key, "tul".
      selector = selector->m_left.get();
    }
    const bool child = selector->m_left && selector->m_combinator == litehtml::combinator_child;
    const auto key = child ? rarest(selector->m_left->m_right) : std::nullopt;
    key ? parents_[*key].push_back(i) : others_.push_back(i);
  }
}

const std::vector<int>& SelectorIndex::candidates(const std::vector<int>& own,
                                                  const std::vector<int>* parent,
                                                  const StyleKeys& keys) {
  // The buffer is reused, so the returned reference holds its contents only until the next call.
  found_.clear();
  const auto add = [&](const Buckets& buckets, const std::vector<int>& of) {
    for (const int key : of) {
      if (const auto bucket = buckets.find(key); bucket != buckets.end()) {
        found_.insert(found_.end(), bucket->second.begin(), bucket->second.end());
      }
    }
  };
  add(own_, own);
  if (parent) add(parents_, *parent);
  found_.insert(found_.end(), others_.begin(), others_.end());
  std::erase_if(found_, [&](int i) {
    return std::ranges::any_of(needs_[i], [&](int key) { return !keys.heldAround(key); });
  });
  // Positions in the sheet sort back into its order, and repeats, as from class="a a", become
  // neighbours that unique can drop.
  std::ranges::sort(found_);
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  return found_;
}

}  // namespace rt
