/*
 * Checks KxArray: capacity growth, one retain per slot, range errors and lookup by identity. It
 * also covers ordered and swap removal, copies, an array adding itself, removal during
 * makeObjectsPerformSelector, and the kxArray record functions. Last, it archives an array through
 * a binary property list with a decoder callback. Objects are compared by pointer throughout.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/support/KxArray.h"
#include "platform/KxAssert.h"
#include "tests/support/LogCapture.h"

namespace {

struct Item : KxObject {};

KxRef<Item> item() { return kxMake<Item>(); }

// The objects of the array in order, as raw pointers.
std::vector<KxObject*> contents(const KxArray& a) { return {a.begin(), a.end()}; }

}  // namespace

TEST(KxArray, CapacityStartsAtLeastOneAndDoubles)
{
    // A requested capacity of 0 is raised to 1. array() starts at 2, and a copy of an empty array
    // gets 1.
    EXPECT_EQ(KxArray::arrayWithCapacity(0)->capacity(), 1u);
    EXPECT_EQ(KxArray::array()->capacity(), 2u);
    auto empty = KxArray::array();
    EXPECT_EQ(KxArray::arrayWithArray(empty)->capacity(), 1u);

    auto a = KxArray::array();
    auto x = item();
    // Three adds from capacity 2: the third add doubles it to 4.
    for (int i = 0; i < 3; ++i)
        a->addObject(x);
    EXPECT_EQ(a->capacity(), 4u);

    auto batch = KxArray::arrayWithCapacity(1);
    std::vector<KxRef<KxObject>> five(5, KxRef<KxObject>(x.get()));
    // Five objects from capacity 1 double it 1 → 2 → 4 → 8.
    batch->addObjectsFromNSArray(five);
    EXPECT_EQ(batch->capacity(), 8u);
    EXPECT_EQ(batch->count(), 5u);
}

TEST(KxArray, RetainsOncePerSlotAndReleasesOnRemoval)
{
    auto x = item();
    {
        auto a = KxArray::array();
        a->addObject(x);
        a->addObject(x);
        // x is held once by the local reference and once per slot: 1 + 2 = 3.
        EXPECT_EQ(x->retainCount(), 3u);
        // removeObject takes out one slot only, dropping one retain.
        a->removeObject(x);
        EXPECT_EQ(x->retainCount(), 2u);
        EXPECT_EQ(a->count(), 1u);
    }
    // Destroying the array at the end of the scope releases the remaining slot.
    EXPECT_EQ(x->retainCount(), 1u);
}

TEST(KxArray, RangeErrors)
{
    auto a = KxArray::array();
    auto x = item(), y = item(), z = item();
    a->addObject(x);
    a->addObject(y);
    a->addObject(z);
    try {
        a->objectAtIndex(3);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "index out of range in objectAtIndex(3)");
    }
    // Inserting at index == count appends; an index beyond count fails an assertion.
    a->insertObject(x, 3);
    EXPECT_EQ(a->count(), 4u);
    EXPECT_THROW(a->insertObject(x, 5), KxAssertionError);

    auto empty = KxArray::array();
    try {
        // removeLastObject throws on an empty array, while lastObject and randomObject return
        // null.
        empty->removeLastObject();
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no objects added");
    }
    EXPECT_EQ(empty->lastObject(), nullptr);
    EXPECT_EQ(empty->randomObject(), nullptr);
}

TEST(KxArray, IdentityNotEquality)
{
    auto a = KxArray::array();
    auto x = item(), twin = item();
    a->addObject(x);
    // A distinct Item is not found, even though it is indistinguishable from x.
    EXPECT_EQ(a->indexOfObject(twin), KxNotFound);
    EXPECT_FALSE(a->containsObject(twin));
    EXPECT_EQ(a->indexOfObject(x), 0u);
}

TEST(KxArray, OrderedAndFastRemoval)
{
    auto x = item(), y = item(), z = item();
    auto a = KxArray::array();
    for (KxObject* o : {x.get(), y.get(), z.get()})
        a->addObject(o);
    // Swap removal moves the last object into the gap: {x, y, z} becomes {z, y}.
    a->fastRemoveObjectAtIndex(0);
    EXPECT_EQ(contents(*a), (std::vector<KxObject*>{z, y}));

    auto b = KxArray::array();
    for (KxObject* o : {x.get(), y.get(), z.get(), x.get()})
        b->addObject(o);
    // Only the first x is removed, so the one at the end stays.
    b->removeObject(x);
    EXPECT_EQ(contents(*b), (std::vector<KxObject*>{y, z, x}));
    b->insertObject(x, 0);
    EXPECT_EQ(contents(*b), (std::vector<KxObject*>{x, y, z, x}));

    auto remove = KxArray::array();
    remove->addObject(x);
    remove->addObject(z);
    // Each entry of remove takes out one occurrence: {x, y, z, x} loses its first x and its z,
    // leaving {y, x}.
    b->removeObjectsInArray(remove);
    EXPECT_EQ(contents(*b), (std::vector<KxObject*>{y, x}));

    uint32_t capacity = b->capacity();
    b->removeAllObjects();
    EXPECT_EQ(b->count(), 0u);
    // Removing every object keeps the capacity.
    EXPECT_EQ(b->capacity(), capacity);
}

TEST(KxArray, CopyHoldsTheSameObjects)
{
    auto x = item();
    auto a = KxArray::array();
    a->addObject(x);
    auto copy = a->copy();
    EXPECT_EQ(copy->objectAtIndex(0), x.get());
    // The copy retains x too: local + a + copy = 3.
    EXPECT_EQ(x->retainCount(), 3u);
}

TEST(KxArray, AddingItselfAppendsItsOwnObjects)
{
    auto x = item(), y = item();
    auto a = KxArray::array();
    a->addObject(x);
    a->addObject(y);
    // Appending itself adds the objects present before the call, once, so the result is {x, y, x,
    // y}.
    a->addObjectsFromArray(a);
    EXPECT_EQ(contents(*a), (std::vector<KxObject*>{x, y, x, y}));
}

TEST(KxArray, PerformSelectorReadsTheCountAgain)
{
    struct Member : KxObject {
        KxArray* owner = nullptr;
        int calls = 0;
        void leave()
        {
            ++calls;
            owner->removeObject(this);
        }
    };
    auto a = KxArray::array();
    auto first = kxMake<Member>(), second = kxMake<Member>();
    first->owner = second->owner = a.get();
    a->addObject(first);
    a->addObject(second);
    // The loop rereads the count every step. After the removal the count is 1 and the index is 1,
    // so the loop ends.
    a->makeObjectsPerformSelector(&Member::leave);
    // The first left, so the second moved into slot 0 and was skipped.
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 0);
    EXPECT_EQ(a->count(), 1u);
}

TEST(KxArray, RecordFunctions)
{
    kxArray* a = kxArrayCreate(0);
    auto x = item();
    // Making room for one object, appending x and doubling leaves max at 2.
    kxArrayEnsureExtraCapacity(a, 1);
    kxArrayAppendObject(a, x);
    kxArrayDoubleCapacity(a);
    EXPECT_EQ(a->max, 2u);
    EXPECT_TRUE(kxArrayContainsObject(a, x));
    // Index 1 is past the single stored object.
    EXPECT_THROW(kxArrayRemoveObjectAtIndex(a, 1), KxAssertionError);
    kxArrayDestroy(a);
    // Destroying the record releases x down to its local reference.
    EXPECT_EQ(x->retainCount(), 1u);
}

namespace {

// A codable object: a name that archives under "name".
struct Named : KxObject, KxCoding {
    explicit Named(std::string name) : name(std::move(name)) {}
    void encodeWithCoder(KxValue::Dictionary& coder) const override { coder["name"] = name; }
    std::string name;
};

// Returns null for a missing or non-string name; initWithCoder takes that as a refused entry.
KxRef<KxObject> decodeNamed(const KxValue::Dictionary& coder)
{
    auto found = coder.find("name");
    if (found == coder.end() || !found->second.isString())
        return nullptr;
    return kxMake<Named>(found->second.stringValue());
}

std::vector<std::string> names(const KxArray& a)
{
    std::vector<std::string> result;
    for (KxObject* object : a)
        result.push_back(static_cast<Named*>(object)->name);
    return result;
}

}  // namespace

TEST(KxArray, ArchivesThroughAPropertyListAndRefusesBrokenArchives)
{
    auto a = KxArray::array();
    for (const char* name : {"b", "a", "b"})
        a->addObject(kxMake<Named>(name));
    KxValue::Dictionary coder;
    a->encodeWithCoder(coder);
    // The archive goes through a binary property list and back, so only what survives storage is
    // checked.
    KxValue stored = KxValue::fromPropertyList(KxValue(coder).toPropertyList(KxValue::Format::Binary));
    ASSERT_TRUE(stored.isDictionary());

    auto back = KxArray::arrayWithCapacity(8);
    back->addObject(kxMake<Named>("old"));
    // Decoding replaces the old contents, and the capacity shrinks to the decoded count of 3
    // despite the 8 asked for.
    ASSERT_TRUE(back->initWithCoder(stored.dictionaryValue(), decodeNamed));
    EXPECT_EQ(names(*back), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(back->capacity(), 3u);

    const struct {
        const char* what;
        KxValue archive;
    } broken[] = {
        {"no list", KxValue::Dictionary{{"other", KxValue::Array{}}}},
        {"not a list", KxValue::Dictionary{{"nsarray", "b"}}},
        {"an entry that is not a dictionary", KxValue::Dictionary{{"nsarray", KxValue::Array{KxValue(3)}}}},
        {"an entry the decoder refuses",
         KxValue::Dictionary{{"nsarray", KxValue::Array{KxValue::Dictionary{{"name", "c"}}, KxValue::Dictionary{}}}}},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(back->initWithCoder(c.archive.dictionaryValue(), decodeNamed));
        EXPECT_FALSE(log.errors().empty());
        EXPECT_EQ(names(*back), (std::vector<std::string>{"b", "a", "b"}));
    }

    a->addObject(item());
    // An Item that does not implement KxCoding makes encoding fail an assertion.
    EXPECT_THROW(a->encodeWithCoder(coder), KxAssertionError);
}
