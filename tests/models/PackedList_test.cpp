/*
 * Runs the same steps on a packed list of texts and on a std::vector, and expects equal elements,
 * size and emptiness at the end. The table-driven case covers growing, assigning, erasing and
 * reserving. The other two tests cover what such a twin run leaves out: copying, moving, assigning
 * a list to itself, and taking over a std::vector.
 */
#include "models/PackedList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "models/Text.h"

namespace {

using qwd::PackedList;
using qwd::Text;

// Long enough to live in a chunk of its own, so that a lost or doubled
// copy shows as a leak or a double release under the sanitizers.
const std::string kLong = "a text longer than fifteen bytes";

// A null text has no characters to show, so it becomes "(null)", which keeps it visible in a
// failed comparison.
std::vector<std::string> strings(const PackedList<Text>& l) {
  std::vector<std::string> out;
  for (const auto& t : l) out.push_back(t ? t.str() : "(null)");
  return out;
}

// Each case does the same steps to a packed list and a std::vector of
// texts; both must end with the same elements.
TEST(PackedListTest, EndsWithTheElementsAStdVectorEndsWith) {
  struct Case {
    const char* name;
    std::function<void(PackedList<Text>&)> packed;
    std::function<void(std::vector<Text>&)> plain;
  };
  // The generic steps are stored twice, once for each container type, so a case may only use calls
  // that both containers offer.
  auto both = [](const char* name, auto steps) { return Case{name, steps, steps}; };
  const Case cases[] = {
      both("nothing", [](auto&) {}),
      both("pushes past each growth",
           [](auto& l) {
             for (int i = 0; i < 40; ++i) l.push_back(Text(kLong + std::to_string(i)));
           }),
      both("an element of its own pushed while full",
           [](auto& l) {
             // The pushed value is a reference into the list itself. If that push moves the
             // elements to larger room, the value must still be read correctly, and all four
             // elements must end up equal.
             l.push_back(Text(kLong));
             l.push_back(l[0]);
             l.push_back(l[1]);
             l.emplace_back(l.back());
           }),
      both("assign then push",
           [](auto& l) {
             l.assign(3, Text(kLong));
             l.push_back(Text("short"));
           }),
      both("assign nothing", [](auto& l) {
        l.push_back(Text(kLong));
        // Assigning zero copies must drop the element already held.
        l.assign(0, Text(kLong));
      }),
      both("clear then push",
           [](auto& l) {
             l.push_back(Text(kLong));
             l.clear();
             l.push_back(Text());
           }),
      both("erase the first and the last",
           [](auto& l) {
             for (const char* s : {"a", "b", "c", "d"}) l.push_back(Text(kLong + s));
             l.erase(l.begin());
             l.erase(l.end() - 1);
           }),
      both("pop back", [](auto& l) {
        l.push_back(Text("x"));
        l.push_back(Text(kLong));
        l.pop_back();
      }),
      both("reserve keeps the elements",
           [](auto& l) {
             l.push_back(Text(kLong));
             l.reserve(100);
             // Asking for less room than is already there must neither shrink the list nor drop
             // elements.
             l.reserve(1);
             l.push_back(Text("y"));
           }),
  };
  for (const auto& c : cases) {
    PackedList<Text> packed;
    std::vector<Text> plain;
    c.packed(packed);
    c.plain(plain);
    EXPECT_EQ(packed, plain) << c.name;
    EXPECT_EQ(packed.size(), plain.size()) << c.name;
    EXPECT_EQ(packed.empty(), plain.empty()) << c.name;
    // Capacity is only held to its lower bound, as the two containers may grow by different steps.
    EXPECT_GE(packed.capacity(), packed.size()) << c.name;
  }
}

TEST(PackedListTest, CopiesAreApartAndMovesLeaveTheSourceEmpty) {
  PackedList<Text> a{Text(kLong), Text("b"), Text()};
  PackedList<Text> copy = a;
  // Writing to the copy must leave the list it came from as it was, null text included.
  copy[0] = Text("changed");
  EXPECT_EQ(strings(a), (std::vector<std::string>{kLong, "b", "(null)"}));
  EXPECT_EQ(strings(copy), (std::vector<std::string>{"changed", "b", "(null)"}));

  PackedList<Text> moved = std::move(a);
  EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
  EXPECT_EQ(moved.size(), 3u);
  copy = moved;
  EXPECT_EQ(copy, moved);
  // The second name lets the list be assigned to itself, which must not release the elements
  // before they are read.
  const PackedList<Text>& same = copy;
  copy = same;
  EXPECT_EQ(copy, moved);
  moved = PackedList<Text>();
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(moved.begin(), moved.end());
}

TEST(PackedListTest, TakesTheElementsOfAStdVector) {
  std::vector<Text> from{Text(kLong), Text("s")};
  // The list gets a temporary copy, so the original vector is still there to compare with.
  PackedList<Text> l{std::vector<Text>(from)};
  EXPECT_EQ(l, from);
  l = std::vector<Text>{Text("t")};
  EXPECT_EQ(strings(l), std::vector<std::string>{"t"});
  EXPECT_EQ(l.vector(), std::vector<Text>{Text("t")});
  l = std::vector<Text>{};
  EXPECT_TRUE(l.empty());
  // Index 0 is already out of range in an empty list.
  EXPECT_THROW(l.at(0), std::out_of_range);
}

}  // namespace
