/*
 * Implements the OLE objects for dragging one file out of the editor. RunFileDragOut sets up OLE
 * for the call, makes a DataObject holding the path and a DropSource, and hands both to
 * DoDragDrop. DoDragDrop then asks the source whether to go on and the data object for its
 * content. The data object answers only a CF_HDROP request for content in global memory, and
 * builds a new DROPFILES block on every GetData. Its enumerator yields that one format once. Each
 * object starts with one reference, which RunFileDragOut drops after the drag.
 */
#include "graphics/platform/drag_drop_helpers.h"

#include <new>

#include "graphics/platform/drop_files_block.h"

namespace ikit::igfx {

namespace DragAndDropHelpers {

namespace {

constexpr ULONG kFormatCount = 1;  // the file list is all a drag offers

}  // namespace

FORMATETC OfferedFormat()
{
    return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool DataObject::Offers(const FORMATETC& format) const
{
    // Aspect and medium are bit sets, so a request that also allows other aspects or media still
    // matches; the clipboard format must be equal.
    return format.cfFormat == format_.cfFormat && (format.dwAspect & DVASPECT_CONTENT) != 0 &&
           (format.tymed & TYMED_HGLOBAL) != 0;
}

HRESULT STDMETHODCALLTYPE DataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    if (!Offers(*format))
        return DV_E_FORMATETC;
    // Two zero characters end the list after the path's own terminator.
    HGLOBAL block = MakeDropFilesBlock(path_.Get(), false, 2 * sizeof(wchar_t));
    if (!block)
        return E_OUTOFMEMORY;
    // With pUnkForRelease null the receiver owns the block and frees it with ReleaseStgMedium,
    // which calls GlobalFree; each request gets its own block.
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DataObject::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DataObject::QueryGetData(FORMATETC* format)
{
    if (!format)
        return E_INVALIDARG;
    return Offers(*format) ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE DataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out)
        out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    *enumerator = new (std::nothrow) EnumFORMATETC(format_);
    return *enumerator ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE DataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DataObject::DUnadvise(DWORD)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if (!(keyState & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DropSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT STDMETHODCALLTYPE EnumFORMATETC::Next(ULONG count, FORMATETC* formats, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    // Without a place for the fetched count, COM allows a request for exactly one item.
    if (!fetched && count != 1)
        return S_FALSE;
    if (position_ != 0 || count == 0 || !formats)
        return S_FALSE;
    formats[0] = format_;
    ++position_;
    if (fetched)
        *fetched = 1;
    // Asking for 3 at position 0 copies the one format, sets fetched to 1 and returns S_FALSE.
    return count == 1 ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE EnumFORMATETC::Skip(ULONG count)
{
    // kFormatCount - position_ is what remains: at 0, Skip(1) succeeds and Skip(2) returns S_FALSE
    // without moving.
    if (count > kFormatCount - position_)
        return S_FALSE;
    position_ += count;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE EnumFORMATETC::Reset()
{
    position_ = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE EnumFORMATETC::Clone(IEnumFORMATETC** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = new (std::nothrow) EnumFORMATETC(format_, position_);
    return *enumerator ? S_OK : E_OUTOFMEMORY;
}

}  // namespace DragAndDropHelpers

bool RunFileDragOut(const char* path)
{
    ScopedOle ole;
    if (!ole.Ready())
        return false;
    using namespace DragAndDropHelpers;
    auto* data = new (std::nothrow) DataObject(OfferedFormat(), path);
    auto* source = new (std::nothrow) DropSource();
    HRESULT result = E_OUTOFMEMORY;
    if (data && source) {
        DWORD effect = DROPEFFECT_NONE;
        result = DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
    }
    if (data)
        data->Release();
    if (source)
        source->Release();
    // DoDragDrop returns success codes for both a drop and a cancel, so either gives true; a
    // failed allocation leaves E_OUTOFMEMORY and gives false.
    return SUCCEEDED(result);
}

}  // namespace ikit::igfx
