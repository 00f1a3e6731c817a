// Host-side frame double: records the resize requests of a view and answers
// them as its host would (by default yes, doing nothing).
// Thread: one test thread.
#pragma once

#include <functional>
#include <vector>

#include "../abi/plug_view.h"
#include "../base/com_object.h"

namespace vst3::testing {

class PlugFrame : public ComObject<IPlugFrame> {
 public:
  struct Request {
    IPlugView* view;
    ViewRect rect;
  };

  tresult VST3_CALL resizeView(IPlugView* view, ViewRect* newSize) override {
    if (view == nullptr || newSize == nullptr) return kInvalidArgument;
    requests_.push_back({view, *newSize});
    return answer ? answer(view, *newSize) : kResultOk;
  }

  std::function<tresult(IPlugView* view, const ViewRect& asked)> answer;

  const std::vector<Request>& requests() const { return requests_; }

 private:
  std::vector<Request> requests_;
};

}  // namespace vst3::testing
