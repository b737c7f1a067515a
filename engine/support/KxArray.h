// KxArray: the engine's growable, ordered, retaining array of objects, compared by identity.
// It is a thin object over the plain record kxArray, whose num and arr other engine code reads
// directly to iterate (never writes). The scheduler and the action manager use the bare record
// with the free functions below.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/support/KxCoding.h"

#include "platform/KxObject.h"
#include "platform/KxRef.h"

// The index of an object that is not there.
inline constexpr uint32_t KxNotFound = 0x7FFFFFFF;

struct kxArray {
    uint32_t num = 0;          // objects held
    uint32_t max = 0;          // slots allocated, at least 1
    KxObject** arr = nullptr;  // slots 0 .. num-1 each hold one retain
};

kxArray* kxArrayCreate(uint32_t capacity);
// Releases every object, then frees the slots and the record. Null is ignored.
void kxArrayDestroy(kxArray* a);
// Doubles the capacity until extra more objects fit.
void kxArrayEnsureExtraCapacity(kxArray* a, uint32_t extra);
void kxArrayDoubleCapacity(kxArray* a);
// Retains the object into slot num; the caller has made room.
void kxArrayAppendObject(kxArray* a, KxObject* object);
// An index above num asserts "Invalid index. Out of bounds"; num appends.
void kxArrayInsertObjectAtIndex(kxArray* a, KxObject* object, uint32_t index);
// Order kept. An index not below num asserts "Invalid index. Out of bounds".
void kxArrayRemoveObjectAtIndex(kxArray* a, uint32_t index);
// The last object moves into the hole. An index not below num asserts as above.
void kxArrayFastRemoveObjectAtIndex(kxArray* a, uint32_t index);
// Removes the first slot holding that very object; nothing when absent.
void kxArrayRemoveObject(kxArray* a, KxObject* object);
// Releases from the last slot to the first; the capacity stays.
void kxArrayRemoveAllObjects(kxArray* a);
uint32_t kxArrayIndexOfObject(const kxArray* a, const KxObject* object);
bool kxArrayContainsObject(const kxArray* a, const KxObject* object);

class KxArray : public KxObject, public KxCoding {
public:
    // Makes one object of an archive again; null when the dictionary is not one it can read.
    using Decoder = std::function<KxRef<KxObject>(const KxValue::Dictionary& coder)>;

    explicit KxArray(uint32_t capacity = 2);
    explicit KxArray(const KxArray& other);
    explicit KxArray(const std::vector<KxRef<KxObject>>& objects);
    ~KxArray() override;

    static KxRef<KxArray> array();
    static KxRef<KxArray> arrayWithCapacity(uint32_t capacity);
    static KxRef<KxArray> arrayWithArray(const KxArray* other);
    static KxRef<KxArray> arrayWithNSArray(const std::vector<KxRef<KxObject>>& objects);
    // A shallow copy: the same objects, each retained once more.
    KxRef<KxArray> copy() const;

    // The archive: under "nsarray", the list of the objects' own archives, in order. Every
    // object must be a KxCoding (asserted).
    void encodeWithCoder(KxValue::Dictionary& coder) const override;
    // Holds, from now on, the objects the decoder makes of the archives under "nsarray", with
    // room for just them. An archive without that list, or an object the decoder refuses, is
    // logged and leaves the array as it was (false).
    bool initWithCoder(const KxValue::Dictionary& coder, const Decoder& decoder);

    // The record, for direct iteration; never write through it.
    const kxArray* data() const { return data_; }

    uint32_t count() const { return data_->num; }
    uint32_t capacity() const { return data_->max; }
    // Throws std::out_of_range "index out of range in objectAtIndex(i)" past the end.
    KxObject* objectAtIndex(uint32_t index) const;
    KxObject* lastObject() const;
    // Null when empty; else a slot picked with the platform's random().
    KxObject* randomObject() const;
    uint32_t indexOfObject(const KxObject* object) const;
    bool containsObject(const KxObject* object) const;
    std::vector<KxRef<KxObject>> getNSArray() const;

    void addObject(KxObject* object);
    void addObjectsFromArray(const KxArray* other);
    void addObjectsFromNSArray(const std::vector<KxRef<KxObject>>& objects);
    void insertObject(KxObject* object, uint32_t index);

    void removeObjectAtIndex(uint32_t index);
    // Throws std::out_of_range "no objects added" when empty.
    void removeLastObject();
    void fastRemoveObjectAtIndex(uint32_t index);
    void removeObject(KxObject* object);
    void fastRemoveObject(KxObject* object);
    // Removes one occurrence per entry of other, in other's order.
    void removeObjectsInArray(const KxArray* other);
    void removeAllObjects();

    // Calls the method on every object; the count is read again after every call. Each object
    // is held during its call, so a call that removes it from the array cannot end it.
    template <class T>
    void makeObjectsPerformSelector(void (T::*selector)())
    {
        for (uint32_t i = 0; i < data_->num; ++i) {
            KxRef<T> object(static_cast<T*>(data_->arr[i]));
            (object.get()->*selector)();
        }
    }
    template <class T, class Arg>
    void makeObjectsPerformSelector(void (T::*selector)(Arg), Arg argument)
    {
        for (uint32_t i = 0; i < data_->num; ++i) {
            KxRef<T> object(static_cast<T*>(data_->arr[i]));
            (object.get()->*selector)(argument);
        }
    }

    // For-each over the objects; the array must not change meanwhile.
    KxObject* const* begin() const { return data_->arr; }
    KxObject* const* end() const { return data_->arr + data_->num; }

private:
    kxArray* data_ = nullptr;
};
