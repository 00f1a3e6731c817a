/*
 * Serves a module's class list. Records are stored as registered and handed back in the three
 * record forms the factory interfaces ask for. createInstance finds a class by id, runs its create
 * function and answers with the requested interface. The factory deletes itself when its atomic
 * count drops to zero.
 */
#include "plugin_factory.h"

#include <cstring>
#include <new>

#include "ref.h"
#include "strings.h"

namespace vst3 {

namespace {

// The 8-bit fields of the factory records hold UTF-8.
void widenField(char16* out, int32 width, const char* field, int32 fieldWidth) {
  // The record fields need not end in a terminator, so the field is copied into a local buffer and
  // terminated. fieldWidth must not exceed kSubCategoriesSize.
  char text[PClassInfo2::kSubCategoriesSize + 1];
  std::memcpy(text, field, static_cast<size_t>(fieldWidth));
  text[fieldWidth] = 0;
  utf8ToUtf16(text, out, width);
}

}  // namespace

bool PluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context) {
  if (create == nullptr) return false;
  // A linear scan over the registered ids; a repeated id leaves the list unchanged.
  for (const Entry& entry : classes_)
    if (sameUid(entry.info.cid, info.cid)) return false;
  try {
    // The context pointer is kept as given and handed back to create.
    classes_.push_back(Entry{info, create, context});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

tresult VST3_CALL PluginFactory::queryInterface(const TUID iid, void** obj) {
  if (obj == nullptr) return kInvalidArgument;
  *obj = nullptr;
  // Every interface is answered with this same object, each answer adding a reference.
  const bool offered = offerInterface<IPluginFactory3>(iid, this, obj) ||
                       offerInterface<IPluginFactory2>(iid, this, obj) ||
                       offerInterface<IPluginFactory>(iid, this, obj) || offerInterface<FUnknown>(iid, this, obj);
  return offered ? kResultOk : kNoInterface;
}

uint32 VST3_CALL PluginFactory::release() {
  const uint32 left = --references_;
  if (left == 0) delete this;
  return left;
}

tresult VST3_CALL PluginFactory::getFactoryInfo(PFactoryInfo* info) {
  if (info == nullptr) return kInvalidArgument;
  *info = info_;
  return kResultOk;
}

int32 VST3_CALL PluginFactory::countClasses() { return static_cast<int32>(classes_.size()); }

const PluginFactory::Entry* PluginFactory::entryAt(int32 index) const {
  return index >= 0 && index < static_cast<int32>(classes_.size()) ? &classes_[static_cast<size_t>(index)] : nullptr;
}

tresult VST3_CALL PluginFactory::getClassInfo(int32 index, PClassInfo* info) {
  const Entry* entry = entryAt(index);
  if (info == nullptr || entry == nullptr) return kInvalidArgument;
  // Only the fields the older record has are copied from the stored one.
  std::memcpy(info->cid, entry->info.cid, sizeof info->cid);
  info->cardinality = entry->info.cardinality;
  std::memcpy(info->category, entry->info.category, sizeof info->category);
  std::memcpy(info->name, entry->info.name, sizeof info->name);
  return kResultOk;
}

tresult VST3_CALL PluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
  const Entry* entry = entryAt(index);
  if (info == nullptr || entry == nullptr) return kInvalidArgument;
  *info = entry->info;
  return kResultOk;
}

tresult VST3_CALL PluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
  const Entry* entry = entryAt(index);
  if (info == nullptr || entry == nullptr) return kInvalidArgument;
  const PClassInfo2& from = entry->info;
  std::memcpy(info->cid, from.cid, sizeof info->cid);
  info->cardinality = from.cardinality;
  // Category and subcategories stay 8-bit; name, vendor and both versions are widened from UTF-8.
  std::memcpy(info->category, from.category, sizeof info->category);
  widenField(info->name, PClassInfoW::kNameSize, from.name, PClassInfo2::kNameSize);
  info->classFlags = from.classFlags;
  std::memcpy(info->subCategories, from.subCategories, sizeof info->subCategories);
  widenField(info->vendor, PClassInfoW::kVendorSize, from.vendor, PClassInfo2::kVendorSize);
  widenField(info->version, PClassInfoW::kVersionSize, from.version, PClassInfo2::kVersionSize);
  widenField(info->sdkVersion, PClassInfoW::kVersionSize, from.sdkVersion, PClassInfo2::kVersionSize);
  return kResultOk;
}

tresult VST3_CALL PluginFactory::createInstance(FIDString cid, FIDString iid, void** obj) {
  if (obj == nullptr) return kInvalidArgument;
  *obj = nullptr;
  // obj is cleared before the id checks, so the caller sees null on every failure.
  if (cid == nullptr || iid == nullptr) return kInvalidArgument;
  for (const Entry& entry : classes_) {
    if (!sameUid(entry.info.cid, cid)) continue;
    FUnknown* instance = nullptr;
    // Nothing thrown by a plug-in's construction may reach the host.
    try {
      instance = entry.create(entry.context);
    } catch (...) {
      return kInternalError;
    }
    if (instance == nullptr) return kOutOfMemory;
    // The host's reference comes from queryInterface; the creation one goes.
    const tresult result = instance->queryInterface(iid, obj);
    // If queryInterface failed, this release drops the last reference, so the instance is deleted
    // and the answer is kNoInterface.
    instance->release();
    return result == kResultOk ? kResultOk : kNoInterface;
  }
  // No registered class has this id.
  return kNoInterface;
}

// The context is ignored and no reference to it is kept.
tresult VST3_CALL PluginFactory::setHostContext(FUnknown*) { return kNotImplemented; }

}  // namespace vst3
