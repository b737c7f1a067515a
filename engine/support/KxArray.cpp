/*
 * Keeps retained object pointers in a realloc'd slot block that doubles as it grows, with free
 * functions on the bare kxArray record and KxArray methods that wrap them. Callers of the append
 * function make room first through the capacity functions, as addObject and addObjectsFromNSArray
 * do. Every stored object carries one retain taken on entry and given back on removal or
 * destruction. Copies and removals driven by another array go through a std::vector of KxRef
 * snapshots.
 */
#include "KxArray.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/KxAssert.h"
#include "platform/KxLog.h"

namespace {

// a->arr and a->max change only when realloc succeeds; on failure the old block stays in place and
// std::bad_alloc is thrown.
void reallocateSlots(kxArray* a, uint32_t max)
{
    auto* slots = static_cast<KxObject**>(std::realloc(a->arr, sizeof(KxObject*) * max));
    if (!slots)
        throw std::bad_alloc();
    a->arr = slots;
    a->max = max;
}

}  // namespace

// Removals take the object out of its slot before releasing it, so that a destructor that
// runs meanwhile finds the array consistent.

kxArray* kxArrayCreate(uint32_t capacity)
{
    auto* a = new kxArray;
    // A zero capacity becomes 1, because doubling a max of 0 would never grow and the loop in
    // kxArrayEnsureExtraCapacity would not end.
    reallocateSlots(a, capacity == 0 ? 1 : capacity);
    return a;
}

void kxArrayDestroy(kxArray* a)
{
    if (!a)
        return;
    kxArrayRemoveAllObjects(a);
    std::free(a->arr);
    delete a;
}

void kxArrayDoubleCapacity(kxArray* a)
{
    reallocateSlots(a, a->max * 2);
}

void kxArrayEnsureExtraCapacity(kxArray* a, uint32_t extra)
{
    // The sum and the doubling are done in 64 bits so they cannot wrap: num 3, max 4, extra 6
    // needs 9, so max goes 8 then 16. A result past UINT32_MAX throws before anything changes.
    uint64_t needed = uint64_t(a->num) + extra;
    uint64_t max = a->max;
    while (max < needed)
        max *= 2;
    if (max > UINT32_MAX)
        throw std::bad_alloc();
    if (max != a->max)
        reallocateSlots(a, uint32_t(max));
}

void kxArrayAppendObject(kxArray* a, KxObject* object)
{
    object->retain();
    // There is no capacity check here; writing when num equals max runs past the slots.
    a->arr[a->num++] = object;
}

void kxArrayInsertObjectAtIndex(kxArray* a, KxObject* object, uint32_t index)
{
    KXAssert(index <= a->num, "Invalid index. Out of bounds");
    kxArrayEnsureExtraCapacity(a, 1);
    // memmove handles the overlapping ranges, shifting the num - index slots from index up by one;
    // when index equals num it moves nothing.
    std::memmove(a->arr + index + 1, a->arr + index, sizeof(KxObject*) * (a->num - index));
    object->retain();
    a->arr[index] = object;
    a->num++;
}

void kxArrayRemoveObjectAtIndex(kxArray* a, uint32_t index)
{
    KXAssert(index < a->num, "Invalid index. Out of bounds");
    KxObject* taken = a->arr[index];
    a->num--;
    // num is already one less here, so the count is what lies after the hole: with num 5 and index
    // 1, the three slots 2..4 move down to 1..3.
    std::memmove(a->arr + index, a->arr + index + 1, sizeof(KxObject*) * (a->num - index));
    taken->release();
}

void kxArrayFastRemoveObjectAtIndex(kxArray* a, uint32_t index)
{
    KXAssert(index < a->num, "Invalid index. Out of bounds");
    KxObject* taken = a->arr[index];
    a->num--;
    // When index was the last slot, that slot is copied onto itself and simply falls outside num.
    a->arr[index] = a->arr[a->num];
    taken->release();
}

void kxArrayRemoveObject(kxArray* a, KxObject* object)
{
    uint32_t index = kxArrayIndexOfObject(a, object);
    if (index != KxNotFound)
        kxArrayRemoveObjectAtIndex(a, index);
}

void kxArrayRemoveAllObjects(kxArray* a)
{
    // num drops before each release, so code run by a destructor sees only the objects not yet
    // released.
    while (a->num > 0) {
        a->num--;
        a->arr[a->num]->release();
    }
}

uint32_t kxArrayIndexOfObject(const kxArray* a, const KxObject* object)
{
    // A linear scan by pointer identity; the first match wins.
    for (uint32_t i = 0; i < a->num; ++i)
        if (a->arr[i] == object)
            return i;
    return KxNotFound;
}

bool kxArrayContainsObject(const kxArray* a, const KxObject* object)
{
    return kxArrayIndexOfObject(a, object) != KxNotFound;
}

KxArray::KxArray(uint32_t capacity) : data_(kxArrayCreate(capacity)) {}

// The new record is sized to other's count; an empty source still gets one slot.
KxArray::KxArray(const KxArray& other) : KxArray(other.count())
{
    addObjectsFromArray(&other);
}

KxArray::KxArray(const std::vector<KxRef<KxObject>>& objects) : KxArray(uint32_t(objects.size()))
{
    addObjectsFromNSArray(objects);
}

KxArray::~KxArray()
{
    kxArrayDestroy(data_);
}

KxRef<KxArray> KxArray::array()
{
    return kxMake<KxArray>();
}

KxRef<KxArray> KxArray::arrayWithCapacity(uint32_t capacity)
{
    return kxMake<KxArray>(capacity);
}

KxRef<KxArray> KxArray::arrayWithArray(const KxArray* other)
{
    return kxMake<KxArray>(*other);
}

KxRef<KxArray> KxArray::arrayWithNSArray(const std::vector<KxRef<KxObject>>& objects)
{
    return kxMake<KxArray>(objects);
}

KxRef<KxArray> KxArray::copy() const
{
    // The vector holds a KxRef to each object while the new array appends it, so the copy ends
    // with one retain of its own per object.
    return kxMake<KxArray>(getNSArray());
}

void KxArray::encodeWithCoder(KxValue::Dictionary& coder) const
{
    KxValue::Array archives;
    archives.reserve(data_->num);
    for (KxObject* object : *this) {
        auto* codable = dynamic_cast<const KxCoding*>(object);
        KXAssert(codable, "KxArray: an object that cannot be archived");
        KxValue::Dictionary archive;
        codable->encodeWithCoder(archive);
        archives.emplace_back(std::move(archive));
    }
    coder["nsarray"] = std::move(archives);
}

bool KxArray::initWithCoder(const KxValue::Dictionary& coder, const Decoder& decoder)
{
    auto found = coder.find("nsarray");
    if (found == coder.end() || !found->second.isArray()) {
        KXLOGERROR("KxArray: the archive has no \"nsarray\" list");
        return false;
    }
    const KxValue::Array& archives = found->second.arrayValue();
    std::vector<KxRef<KxObject>> objects;
    objects.reserve(archives.size());
    for (size_t i = 0; i < archives.size(); ++i) {
        // An entry that is not a dictionary counts as unreadable, just as one the decoder returns
        // null for.
        KxRef<KxObject> object = archives[i].isDictionary() ? decoder(archives[i].dictionaryValue()) : nullptr;
        if (!object) {
            KXLOGERROR("KxArray: object %zu of the archive cannot be read", i);
            return false;
        }
        objects.push_back(std::move(object));
    }
    // Everything is decoded before the record is replaced, so a failure above leaves the old
    // contents untouched; destroying the old record releases its objects, while the decoded ones
    // stay held by the vector.
    kxArray* old = std::exchange(data_, kxArrayCreate(uint32_t(objects.size())));
    kxArrayDestroy(old);
    addObjectsFromNSArray(objects);
    return true;
}

KxObject* KxArray::objectAtIndex(uint32_t index) const
{
    if (index >= data_->num)
        throw std::out_of_range("index out of range in objectAtIndex(" + std::to_string(index) + ")");
    return data_->arr[index];
}

KxObject* KxArray::lastObject() const
{
    return data_->num == 0 ? nullptr : data_->arr[data_->num - 1];
}

KxObject* KxArray::randomObject() const
{
    if (data_->num == 0)
        return nullptr;
    // random() yields 0 to 2^31 - 1, so r lies in [0, 1), but float rounding can make it 1.0. With
    // num 3 that gives k = 3, which the clamp turns into 2.
    float r = float(random()) * 4.6566128730773926e-10f;  // 2^-31
    auto k = uint32_t(float(data_->num) * r);
    if (k >= data_->num)
        k = data_->num - 1;
    return data_->arr[k];
}

uint32_t KxArray::indexOfObject(const KxObject* object) const
{
    return kxArrayIndexOfObject(data_, object);
}

bool KxArray::containsObject(const KxObject* object) const
{
    return kxArrayContainsObject(data_, object);
}

std::vector<KxRef<KxObject>> KxArray::getNSArray() const
{
    return std::vector<KxRef<KxObject>>(begin(), end());
}

void KxArray::addObject(KxObject* object)
{
    kxArrayEnsureExtraCapacity(data_, 1);
    kxArrayAppendObject(data_, object);
}

void KxArray::addObjectsFromArray(const KxArray* other)
{
    // Copied first: other may be this very array.
    std::vector<KxRef<KxObject>> objects = other->getNSArray();
    addObjectsFromNSArray(objects);
}

void KxArray::addObjectsFromNSArray(const std::vector<KxRef<KxObject>>& objects)
{
    // Room for every object is made once, before any append, so the loop never reallocates.
    kxArrayEnsureExtraCapacity(data_, uint32_t(objects.size()));
    for (const KxRef<KxObject>& object : objects)
        kxArrayAppendObject(data_, object.get());
}

void KxArray::insertObject(KxObject* object, uint32_t index)
{
    kxArrayInsertObjectAtIndex(data_, object, index);
}

void KxArray::removeObjectAtIndex(uint32_t index)
{
    kxArrayRemoveObjectAtIndex(data_, index);
}

void KxArray::removeLastObject()
{
    if (data_->num == 0)
        throw std::out_of_range("no objects added");
    // The last index has nothing after it, so no slots move.
    kxArrayRemoveObjectAtIndex(data_, data_->num - 1);
}

void KxArray::fastRemoveObjectAtIndex(uint32_t index)
{
    kxArrayFastRemoveObjectAtIndex(data_, index);
}

void KxArray::removeObject(KxObject* object)
{
    kxArrayRemoveObject(data_, object);
}

void KxArray::fastRemoveObject(KxObject* object)
{
    uint32_t index = kxArrayIndexOfObject(data_, object);
    if (index != KxNotFound)
        kxArrayFastRemoveObjectAtIndex(data_, index);
}

void KxArray::removeObjectsInArray(const KxArray* other)
{
    // Snapshotting first keeps this working when other is this array; each entry removes only the
    // first slot that holds it.
    std::vector<KxRef<KxObject>> objects = other->getNSArray();
    for (const KxRef<KxObject>& object : objects)
        removeObject(object.get());
}

void KxArray::removeAllObjects()
{
    kxArrayRemoveAllObjects(data_);
}
