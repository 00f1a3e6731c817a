#pragma once
// Dragging one file out of the editor with OLE: the data object that offers
// the path as a shell file list, the drop source that follows the mouse
// button and Escape, and the enumerator of the single offered format.
// UI thread (the thread that runs the drag); reference counts are plain.

#include <windows.h>

#include <ole2.h>

#include "framework/heap_string.h"

namespace ikit::igfx {

// OLE for the calling thread for one block; uninitialised only when this
// initialisation succeeded, so a thread whose COM is set up otherwise (a
// multithreaded apartment) keeps it.
class ScopedOle {
public:
    ScopedOle() : ready_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~ScopedOle()
    {
        if (ready_)
            OleUninitialize();
    }
    ScopedOle(const ScopedOle&) = delete;
    ScopedOle& operator=(const ScopedOle&) = delete;
    bool Ready() const { return ready_; }

private:
    bool ready_;
};

// Runs the drag of one path until the button is released or Escape pressed;
// true when the drag ran (whatever the target did with it).
bool RunFileDragOut(const char* path);

namespace DragAndDropHelpers {

// A file list (CF_HDROP) in global memory, for the whole content.
FORMATETC OfferedFormat();

// IUnknown for an object of one interface, deleted at its last release.
template <class Interface, const IID& kInterfaceId>
class SingleInterfaceObject : public Interface {
public:
    virtual ~SingleInterfaceObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, kInterfaceId)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = --references_;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

private:
    LONG references_ = 1;
};

class DataObject : public SingleInterfaceObject<IDataObject, IID_IDataObject> {
public:
    DataObject(const FORMATETC& format, const char* path) : path_(path), format_(format) {}

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** enumerator) override;

private:
    bool Offers(const FORMATETC& format) const;

    HeapString path_;
    FORMATETC format_;
};

class DropSource : public SingleInterfaceObject<IDropSource, IID_IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;
};

class EnumFORMATETC : public SingleInterfaceObject<IEnumFORMATETC, IID_IEnumFORMATETC> {
public:
    explicit EnumFORMATETC(const FORMATETC& format, ULONG position = 0) : format_(format), position_(position) {}

    // S_OK only when every format asked for was given.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** enumerator) override;

private:
    FORMATETC format_;
    ULONG position_;
};

}  // namespace DragAndDropHelpers
}  // namespace ikit::igfx
