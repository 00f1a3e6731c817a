#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/shared_resource_cache.h"

namespace ikit::igfx {
namespace {

TEST(HashResourceKey, MatchesThePublishedVectors)
{
  EXPECT_EQ(HashResourceKey(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(HashResourceKey("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(HashResourceKey("foobar"), 0x85944171f73967e8ull);
  // The key text carries the scale with one decimal.
  EXPECT_EQ(ResourceKeyFor("logo.svg", 1.0), HashResourceKey("logo.svg-1.0x"));
  EXPECT_EQ(ResourceKeyFor("logo.svg", 1.5), HashResourceKey("logo.svg-1.5x"));
}

// Logs its destruction, so a test sees which items a cache destroyed and when.
struct Tracked {
  Tracked(std::vector<std::string>& log, const char* name) : log(log), name(name) {}
  ~Tracked() { log.push_back(name); }
  std::vector<std::string>& log;
  std::string name;
};

TEST(SharedResourceCache, FindsByExactNameAndScale)
{
  std::vector<std::string> destroyed;
  SharedResourceCache<Tracked> cache;
  auto* logo = new Tracked(destroyed, "logo");
  auto* logoAgain = new Tracked(destroyed, "logo again");
  cache.Add(logo, "logo.svg", 1.0);
  cache.Add(logoAgain, "logo.svg", 1.0);

  struct Lookup {
    const char* name;
    double scale;
    Tracked* expected;
  };
  const Lookup lookups[] = {
    {"logo.svg", 1.0, logo},      // the earlier of two items under the same name and scale
    {"logo.svg", 2.0, nullptr},   // the scale is compared as well as the key
    {"logo.svg", 1.04, nullptr},  // same key text "-1.0x", different scale
    {"LOGO.SVG", 1.0, nullptr},   // names compare byte for byte
    {"logo.sv", 1.0, nullptr},
  };
  for (const Lookup& l : lookups) EXPECT_EQ(cache.Find(l.name, l.scale), l.expected) << l.name << " " << l.scale;
  EXPECT_TRUE(destroyed.empty());
}

TEST(SharedResourceCache, RemoveAndClearDestroyTheirItems)
{
  std::vector<std::string> destroyed;
  SharedResourceCache<Tracked> cache;
  auto* a = new Tracked(destroyed, "a");
  cache.Add(a, "a.png", 1.0);
  cache.Add(new Tracked(destroyed, "b"), "b.png", 2.0);
  cache.Add(new Tracked(destroyed, "c"), "c.png", 1.0);

  EXPECT_TRUE(cache.Remove(a));
  EXPECT_EQ(destroyed, std::vector<std::string>{"a"});
  EXPECT_FALSE(cache.Remove(a));
  EXPECT_EQ(cache.Find("a.png", 1.0), nullptr);
  ASSERT_NE(cache.Find("c.png", 1.0), nullptr);

  cache.Clear();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(cache.items.Count(), 0);
}

}  // namespace
}  // namespace ikit::igfx
