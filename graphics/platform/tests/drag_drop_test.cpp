// The data object, drop source and format enumerator of a file drag, and the
// drag itself under OLE.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <thread>

#include "graphics/platform/drag_drop_helpers.h"

namespace ikit::igfx::testing {
namespace {

using namespace DragAndDropHelpers;

// Each object starts with one reference; the two successful QueryInterface calls add two more, so
// three releases count down 2, 1 and 0.
TEST(DragDropObjects, AllThreeAnswerIUnknownAndTheirOwnInterfaceOnly)
{
    auto* data = new DataObject(OfferedFormat(), "C:\\a.wav");
    auto* source = new DropSource();
    auto* formats = new EnumFORMATETC(OfferedFormat());
    IUnknown* objects[] = {data, source, formats};
    const IID* own[] = {&IID_IDataObject, &IID_IDropSource, &IID_IEnumFORMATETC};
    for (int i = 0; i < 3; ++i) {
        // Preset to a non-null value so that a refused interface is seen to write null.
        void* answer = reinterpret_cast<void*>(1);
        // IID_IUnknown hands back the object's own pointer.
        ASSERT_EQ(objects[i]->QueryInterface(IID_IUnknown, &answer), S_OK);
        EXPECT_EQ(answer, objects[i]);
        ASSERT_EQ(objects[i]->QueryInterface(*own[i], &answer), S_OK);
        EXPECT_EQ(objects[i]->QueryInterface(IID_IStream, &answer), E_NOINTERFACE);
        EXPECT_EQ(answer, nullptr);
        // A null out pointer gives E_POINTER and adds no reference, as the release counts show.
        EXPECT_EQ(objects[i]->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
        EXPECT_EQ(objects[i]->Release(), 2u);
        EXPECT_EQ(objects[i]->Release(), 1u);
        EXPECT_EQ(objects[i]->Release(), 0u);  // gone
    }
}

TEST(DragDropObjects, TheDataObjectGivesOnlyItsFileList)
{
    auto* data = new DataObject(OfferedFormat(), "C:\\Musik\\a.wav");
    FORMATETC asked = OfferedFormat();
    // Only CF_HDROP with the content aspect and an HGLOBAL medium is given; extra aspect or medium
    // bits alongside those are accepted, but a missing one is not.
    const struct {
        CLIPFORMAT format;
        DWORD aspect, medium;
        HRESULT answer;
    } rows[] = {
        {CF_HDROP, DVASPECT_CONTENT, TYMED_HGLOBAL, S_OK},
        {CF_HDROP, DVASPECT_CONTENT | DVASPECT_THUMBNAIL, TYMED_HGLOBAL | TYMED_ISTREAM, S_OK},
        {CF_UNICODETEXT, DVASPECT_CONTENT, TYMED_HGLOBAL, DV_E_FORMATETC},
        {CF_HDROP, DVASPECT_ICON, TYMED_HGLOBAL, DV_E_FORMATETC},
        {CF_HDROP, DVASPECT_CONTENT, TYMED_ISTREAM, DV_E_FORMATETC},
    };
    for (const auto& r : rows) {
        asked.cfFormat = r.format;
        asked.dwAspect = r.aspect;
        asked.tymed = r.medium;
        EXPECT_EQ(data->QueryGetData(&asked), r.answer);
        STGMEDIUM medium = {};
        EXPECT_EQ(data->GetData(&asked, &medium), r.answer);
        if (r.answer == S_OK) {
            EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
            // With no release object the caller owns the HGLOBAL, which ReleaseStgMedium frees.
            EXPECT_EQ(medium.pUnkForRelease, nullptr);
            wchar_t file[MAX_PATH] = {};
            DragQueryFileW(static_cast<HDROP>(medium.hGlobal), 0, file, MAX_PATH);
            EXPECT_STREQ(file, L"C:\\Musik\\a.wav");
            DROPFILES header;
            std::memcpy(&header, GlobalLock(medium.hGlobal), sizeof(header));
            GlobalUnlock(medium.hGlobal);
            // Unlike the clipboard's file list, fNC is FALSE here.
            EXPECT_EQ(header.fNC, FALSE);
            ReleaseStgMedium(&medium);
        }
    }
    STGMEDIUM medium = {};
    // A null FORMATETC gives E_INVALIDARG in both calls.
    EXPECT_EQ(data->GetData(nullptr, &medium), E_INVALIDARG);
    EXPECT_EQ(data->QueryGetData(nullptr), E_INVALIDARG);
    // Only reading is offered: setting data and listing settable formats are not implemented.
    EXPECT_EQ(data->SetData(&asked, &medium, FALSE), E_NOTIMPL);

    // Preset so that a refused request is seen to null the out pointer.
    IEnumFORMATETC* formats = reinterpret_cast<IEnumFORMATETC*>(1);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_GET, nullptr), E_POINTER);
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC given = {};
    ULONG fetched = 0;
    EXPECT_EQ(formats->Next(1, &given, &fetched), S_OK);
    EXPECT_EQ(given.cfFormat, CF_HDROP);
    // The enumerator came with one reference, so one release frees it.
    EXPECT_EQ(formats->Release(), 0u);
    EXPECT_EQ(data->Release(), 0u);
}

TEST(DragDropObjects, TheEnumeratorWalksItsOneFormat)
{
    enum Op { kNext, kNextNoFetched, kSkip, kReset, kCloneNext };
    const struct {
        Op op;
        ULONG count;
        HRESULT answer;
        ULONG fetched;
    } steps[] = {
        {kNext, 1, S_OK, 1},           // the one format
        {kNext, 1, S_FALSE, 0},        // then nothing
        {kReset, 0, S_OK, 0},
        {kNext, 3, S_FALSE, 1},        // fewer than asked for
        {kReset, 0, S_OK, 0},
        {kNextNoFetched, 2, S_FALSE, 0},  // without fetched only one may be asked for
        {kNextNoFetched, 1, S_OK, 0},
        {kReset, 0, S_OK, 0},
        {kNext, 0, S_FALSE, 0},
        {kSkip, 1, S_OK, 0},           // skipping the one format
        {kNext, 1, S_FALSE, 0},
        {kSkip, 1, S_FALSE, 0},
        {kReset, 0, S_OK, 0},
        {kSkip, 2, S_FALSE, 0},
        {kSkip, 0xFFFFFFFF, S_FALSE, 0},
        {kCloneNext, 1, S_OK, 1},      // a clone starts where the original stands
        {kSkip, 1, S_OK, 0},
        {kCloneNext, 1, S_FALSE, 0},
    };
    // The steps run in order on one enumerator whose position carries over between them. It holds
    // a single format, so one Next or Skip reaches the end. Next with a count of 0 answers
    // S_FALSE, and Skip past the end, even by 0xFFFFFFFF, answers S_FALSE without wrapping.
    auto* formats = new EnumFORMATETC(OfferedFormat());
    int index = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(index++);
        FORMATETC given[3] = {};
        // Preset so that each step shows whether fetched was written.
        ULONG fetched = 99;
        switch (s.op) {
        case kNext:
            EXPECT_EQ(formats->Next(s.count, given, &fetched), s.answer);
            EXPECT_EQ(fetched, s.fetched);
            break;
        case kNextNoFetched:
            EXPECT_EQ(formats->Next(s.count, given, nullptr), s.answer);
            break;
        case kSkip:
            EXPECT_EQ(formats->Skip(s.count), s.answer);
            break;
        case kReset:
            EXPECT_EQ(formats->Reset(), s.answer);
            break;
        case kCloneNext: {
            IEnumFORMATETC* clone = nullptr;
            ASSERT_EQ(formats->Clone(&clone), S_OK);
            // The clone starts at the original's position: just after a reset it fetches the
            // format, and after the skip it is already at the end.
            EXPECT_EQ(clone->Next(s.count, given, &fetched), s.answer);
            EXPECT_EQ(fetched, s.fetched);
            EXPECT_EQ(clone->Release(), 0u);
            break;
        }
        }
        // A fetched format has no target device and an lindex of -1.
        if (s.answer == S_OK && s.fetched == 1) {
            EXPECT_EQ(given[0].cfFormat, CF_HDROP);
            EXPECT_EQ(given[0].ptd, nullptr);
            EXPECT_EQ(given[0].lindex, -1);
        }
    }
    EXPECT_EQ(formats->Clone(nullptr), E_POINTER);
    EXPECT_EQ(formats->Release(), 0u);
}

TEST(DragDropObjects, TheDropSourceFollowsTheButtonAndEscape)
{
    auto* source = new DropSource();
    // A held button continues, a released button drops, and escape cancels even with the button
    // held.
    EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
    EXPECT_EQ(source->QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    EXPECT_EQ(source->QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    // The system's default cursors are asked for.
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    EXPECT_EQ(source->Release(), 0u);
}

// With no mouse button held the drag ends at once, and RunFileDragOut reports that it ran.
TEST(FileDragOut, WithNoButtonDownTheDragEndsAtOnce)
{
    bool ran = false;
    // Its own thread: OLE is set up and torn down there, as on a fresh UI thread.
    std::thread([&] { ran = RunFileDragOut("C:\\a.wav"); }).join();
    EXPECT_TRUE(ran);
}

TEST(FileDragOut, AMultithreadedApartmentIsRefusedAndKept)
{
    bool ran = true;
    HRESULT again = E_FAIL;
    std::thread([&] {
        // The thread joins the multithreaded apartment first, where the drag's OLE setup cannot
        // run.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        ran = RunFileDragOut("C:\\a.wav");
        // S_FALSE shows that the apartment survived the refused drag; the two uninitializes
        // balance the two successful initializes.
        again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);  // S_FALSE: still set up
        CoUninitialize();
        CoUninitialize();
    }).join();
    EXPECT_FALSE(ran);
    EXPECT_EQ(again, S_FALSE);
}

}  // namespace
}  // namespace ikit::igfx::testing
