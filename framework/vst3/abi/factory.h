// Class factory a module exports through GetPluginFactory, and its records.
// Declarations only.
#pragma once

#include <cstddef>

#include "funknown.h"

namespace vst3 {

// Declares the class factory that a module exports and the records it fills: one factory-wide
// vendor record, then one record per class in three forms. PClassInfo2 extends PClassInfo with
// class flags, subcategories, vendor and version text in 8-bit characters. PClassInfoW keeps
// category and subcategories 8-bit but stores name, vendor and versions as UTF-16. Each factory
// interface derives from the previous one, so IPluginFactory3 still carries getClassInfo and
// getClassInfo2. Static asserts pin every record size and field offset to a 4-byte-aligned layout.
struct PFactoryInfo {
  enum FactoryFlags : int32 {
    kNoFlags = 0,
    kClassesDiscardable = 1 << 0,
    kLicenseCheck = 1 << 1,
    kComponentNonDiscardable = 1 << 3,
    kUnicode = 1 << 4,
  };
  // The fixed arrays take 64 + 256 + 128 bytes, and the flags bring the total to the asserted 452.
  enum { kNameSize = 64, kURLSize = 256, kEmailSize = 128 };

  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  int32 flags;
};
static_assert(sizeof(PFactoryInfo) == 452 && alignof(PFactoryInfo) == 4);
static_assert(offsetof(PFactoryInfo, url) == 64 && offsetof(PFactoryInfo, email) == 320 &&
              offsetof(PFactoryInfo, flags) == 448);

struct PClassInfo {
  // kManyInstances, the largest int32, is the only cardinality value declared.
  enum ClassCardinality : int32 { kManyInstances = 0x7FFFFFFF };
  enum { kCategorySize = 32, kNameSize = 64 };

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
};
// A 16-byte id, then a 4-byte cardinality, then 32 and 64 bytes of text: 116 in all.
static_assert(sizeof(PClassInfo) == 116 && alignof(PClassInfo) == 4);
static_assert(offsetof(PClassInfo, cardinality) == 16 && offsetof(PClassInfo, category) == 20 &&
              offsetof(PClassInfo, name) == 52);

// Class flags of the second-generation records.
enum ComponentFlags : uint32 { kDistributable = 1 << 0, kSimpleModeSupported = 1 << 1 };

inline constexpr const char* kVstAudioEffectClass = "Audio Module Class";

struct PClassInfo2 {
  enum { kCategorySize = 32, kNameSize = 64, kSubCategoriesSize = 128, kVendorSize = 64, kVersionSize = 64 };

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
  // classFlags holds ComponentFlags bits.
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];
};
// sdkVersion starts at 376 and ends at 440, the record size.
static_assert(sizeof(PClassInfo2) == 440 && alignof(PClassInfo2) == 4);
static_assert(offsetof(PClassInfo2, classFlags) == 116 && offsetof(PClassInfo2, subCategories) == 120 &&
              offsetof(PClassInfo2, vendor) == 248 && offsetof(PClassInfo2, version) == 312 &&
              offsetof(PClassInfo2, sdkVersion) == 376);

struct PClassInfoW {
  enum { kCategorySize = 32, kNameSize = 64, kSubCategoriesSize = 128, kVendorSize = 64, kVersionSize = 64 };

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  // UTF-16 arrays take two bytes per unit, so name spans 128 bytes and classFlags lands at 52 +
  // 128 = 180.
  char16 name[kNameSize];
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];
  char16 vendor[kVendorSize];
  char16 version[kVersionSize];
  char16 sdkVersion[kVersionSize];
};
// The last field, sdkVersion, covers 64 units from 568, which gives 568 + 128 = 696.
static_assert(sizeof(PClassInfoW) == 696 && alignof(PClassInfoW) == 4);
static_assert(offsetof(PClassInfoW, name) == 52 && offsetof(PClassInfoW, classFlags) == 180 &&
              offsetof(PClassInfoW, subCategories) == 184 && offsetof(PClassInfoW, vendor) == 312 &&
              offsetof(PClassInfoW, version) == 440 && offsetof(PClassInfoW, sdkVersion) == 568);

class IPluginFactory : public FUnknown {
 public:
  virtual tresult VST3_CALL getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32 VST3_CALL countClasses() = 0;
  virtual tresult VST3_CALL getClassInfo(int32 index, PClassInfo* info) = 0;
  // cid and iid point at 16-byte ids, not at text.
  virtual tresult VST3_CALL createInstance(FIDString cid, FIDString iid, void** obj) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
};

class IPluginFactory2 : public IPluginFactory {
 public:
  virtual tresult VST3_CALL getClassInfo2(int32 index, PClassInfo2* info) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
};

class IPluginFactory3 : public IPluginFactory2 {
 public:
  virtual tresult VST3_CALL getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
  virtual tresult VST3_CALL setHostContext(FUnknown* context) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
};

}  // namespace vst3
