// Typed values survive a round trip through the file with their type, and keys are data only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/storage/kv/KeyValueStore.h"
#include "support/TempDir.h"

using namespace engine::storage;

namespace {

// The key doubles as the label in failure messages. Keys must stay unique, because a repeated one
// would overwrite an earlier value and break the key count at the end of the test.
struct Case {
  std::string key;
  KvValue value;
};

// Covers both ends of the integer ranges and the values a conversion is likeliest to damage:
// negative zero, NaN, the smallest denormal, text with an embedded nul, and a 100000-character
// string.
std::vector<Case> RoundTripCases() {
  using std::numeric_limits;
  // The literal's C++ type selects the stored type, so the casts and suffixes matter: 7 is written
  // as int64 although it would fit an int32, and 0.1f and 0.1 are separate cases. 1 << 40 is
  // 1099511627776, far past the int32 maximum of 2147483647.
  return {
      {"int32 zero", std::int32_t{0}},
      {"int32 min", numeric_limits<std::int32_t>::min()},
      {"int32 max", numeric_limits<std::int32_t>::max()},
      {"int64 beyond int32", std::int64_t{1} << 40},
      {"int64 min", numeric_limits<std::int64_t>::min()},
      {"int64 small", std::int64_t{7}},
      {"bool true", true},
      {"bool false", false},
      {"float", 0.1f},
      {"float negative zero", -0.0f},
      {"float infinity", numeric_limits<float>::infinity()},
      {"float nan", numeric_limits<float>::quiet_NaN()},
      {"float denormal", numeric_limits<float>::denorm_min()},
      {"double", 0.1},
      {"double lowest", numeric_limits<double>::lowest()},
      {"double nan", numeric_limits<double>::quiet_NaN()},
      {"string empty", std::string()},
      {"string utf8", std::string("金币 x 10")},
      {"string with nul", std::string("a\0b", 3)},
      {"string long", std::string(100000, 'z')},
  };
}

// Same type and same bits of value (NaN equal to NaN, -0 different from +0).
void ExpectSame(const KvValue& want, const std::optional<KvValue>& got, const std::string& key) {
  // The ASSERT leaves only this helper, so the caller's loop goes on to the next case. It also
  // guards the dereferences of got below.
  ASSERT_TRUE(got.has_value()) << key;
  // The types must match before std::get runs, which would otherwise throw std::bad_variant_access
  // instead of reporting the key.
  ASSERT_EQ(want.index(), got->index()) << key << ": came back as " << TypeName(TypeOf(*got));
  std::visit(
      [&](const auto& w) {
        using T = std::decay_t<decltype(w)>;
        const T& g = std::get<T>(*got);
        if constexpr (std::is_floating_point_v<T>) {
          // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result.
          if (std::isnan(w)) {
            EXPECT_TRUE(std::isnan(g)) << key;
          } else {
            EXPECT_EQ(w, g) << key;
            // -0.0f == 0.0f is true, so the comparison above can't notice a lost sign.
            EXPECT_EQ(std::signbit(w), std::signbit(g)) << key;
          }
        } else {
          // String equality includes the length, so "a\0b" cut to "a" at the nul fails here.
          EXPECT_EQ(w, g) << key;
        }
      },
      want);
}

}  // namespace

TEST(KvValues, EveryTypeComesBackAsItselfBeforeAndAfterReopen) {
  farmtest::TempDir dir;
  const auto path = DefaultKvPath(dir.Path());
  const auto cases = RoundTripCases();
  {
    // The inner scope closes this store before the file is opened again, so the second round of
    // checks reads what reached the file.
    KeyValueStore store = KeyValueStore::Open(path);
    for (const Case& c : cases) store.Set(c.key, c.value);
    // A separate loop reads after all the writes, which also catches a later key that disturbed an
    // earlier one.
    for (const Case& c : cases) ExpectSame(c.value, store.Get(c.key), c.key);
  }
  KeyValueStore reopened = KeyValueStore::Open(path);
  for (const Case& c : cases) ExpectSame(c.value, reopened.Get(c.key), c.key + " (reopened)");
  // Shows that no keys were merged and that the store lists no entries of its own.
  EXPECT_EQ(reopened.Keys().size(), cases.size());
}

TEST(KvValues, TypedGettersReadTheirTypeAndRefuseAnother) {
  farmtest::TempDir dir;
  KeyValueStore store = KeyValueStore::Open(dir / "kv.sqlite3");
  store.Set("Chicken_Number", 3);
  store.Set("7,UnlockState", true);
  store.Set("big", std::int64_t{5});

  // The getters return an optional, and an empty one is unequal to any plain value, so these lines
  // check presence as well as the number.
  EXPECT_EQ(store.GetInt32("Chicken_Number"), 3);
  EXPECT_EQ(store.GetBool("7,UnlockState"), true);
  EXPECT_EQ(store.GetInt64("big"), 5);

  // An int32 is not an int64 or a bool, even where the number would fit.
  EXPECT_THROW(store.GetInt64("Chicken_Number"), KvTypeError);
  EXPECT_THROW(store.GetBool("Chicken_Number"), KvTypeError);
  // The stored 5 would fit an int32; the refusal depends on the stored type and not on the size of
  // the number.
  EXPECT_THROW(store.GetInt32("big"), KvTypeError);
  EXPECT_THROW(store.GetString("7,UnlockState"), KvTypeError);
  // EXPECT_THROW can't look at the message, so this case catches by hand. The text has to name the
  // held type first and the requested one second.
  try {
    store.GetFloat("Chicken_Number");
    FAIL() << "no type error";
  } catch (const KvError& e) {  // one catch serves callers that keep their default
    EXPECT_NE(std::string(e.what()).find("holds int32, not float"), std::string::npos) << e.what();
  }

  // Writing another type replaces the type too.
  store.Set("Chicken_Number", std::string("three"));
  EXPECT_EQ(store.GetString("Chicken_Number"), "three");
  EXPECT_THROW(store.GetInt32("Chicken_Number"), KvTypeError);
}

// Absence is an ordinary result: the typed getters return an empty optional for a missing key,
// whereas a key of another type makes them throw.
TEST(KvValues, MissingKeyReadsNothing) {
  farmtest::TempDir dir;
  KeyValueStore store = KeyValueStore::Open(dir / "kv.sqlite3");
  store.Set("present", 1);

  EXPECT_FALSE(store.Get("absent").has_value());
  EXPECT_FALSE(store.GetInt32("absent").has_value());
  EXPECT_FALSE(store.GetBool("absent").has_value());
  EXPECT_FALSE(store.Has("absent"));
  EXPECT_FALSE(store.Delete("absent"));
  EXPECT_TRUE(store.Has("present"));

  // The result of Delete tells whether the key existed: false for "absent" above, true here.
  EXPECT_TRUE(store.Delete("present"));
  EXPECT_FALSE(store.Get("present").has_value());
  EXPECT_TRUE(store.Keys().empty());
}

TEST(KvValues, KeysThatLookLikeSqlAreStoredLiterally) {
  farmtest::TempDir dir;
  const auto path = dir / "kv.sqlite3";
  // Quotes, wildcards, a parameter marker, the empty key and an embedded nul are all ordinary
  // keys. "a\0b" stands beside "a" because a key cut at its nul would collide with it.
  const std::vector<std::string> keys = {
      "'; DROP TABLE kv; --",
      "\" OR 1=1 --",
      "it's",
      "%",
      "_",
      "?1",
      "",
      std::string("a\0b", 3),
      "a",
      "12,UnlockState",
      "SELECT * FROM kv",
  };
  {
    KeyValueStore store = KeyValueStore::Open(path);
    // Each value is the key's own position, so a mix-up between two keys shows as a wrong number.
    for (std::size_t i = 0; i < keys.size(); ++i) store.Set(keys[i], static_cast<std::int32_t>(i));
    // Deleting a wildcard-looking key deletes that key only.
    EXPECT_TRUE(store.Delete("%"));
  }
  KeyValueStore store = KeyValueStore::Open(path);
  std::vector<std::string> expected;
  for (const std::string& k : keys) {
    if (k != "%") expected.push_back(k);
  }
  // Keys() must return byte order, as std::string sorts: the empty key comes first, and "a" comes
  // before "a\0b" because it is a prefix.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store.Keys(), expected);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Walks the original list because the values are positions in it: after "%" at 3 is skipped,
    // "_" still holds 4.
    if (keys[i] == "%") continue;
    EXPECT_EQ(store.GetInt32(keys[i]), static_cast<std::int32_t>(i)) << "key #" << i;
  }
}
