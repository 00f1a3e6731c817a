// A unit: a named group of parameters in the controller's tree of units.
// Thread: the host's UI thread.
#pragma once

#include "../abi/unit_info.h"
#include "fobject.h"
#include "strings.h"

namespace vst3 {

class Unit : public FObject {
 public:
  Unit(UnitID id, UnitID parentId, const char* name, ProgramListID programListId = kNoProgramListId)
      : info_{id, parentId, {}, programListId} {
    toString128(name, info_.name);
  }

  const char* className() const override { return "Unit"; }
  bool isTypeOf(const char* name, bool includeBases = true) const override {
    return sameName(name, "Unit") || (includeBases && FObject::isTypeOf(name, true));
  }

  const UnitInfo& getInfo() const { return info_; }
  UnitID getId() const { return info_.id; }

 private:
  UnitInfo info_;
};

}  // namespace vst3
