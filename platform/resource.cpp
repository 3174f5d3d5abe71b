// Resources compiled into the program, and the movable memory blocks of the kernel calls.
#include "resource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "resource_data.h"

namespace {

// Folds only the letters A to Z. A null name matches nothing, not even another null.
bool SameName(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    // Both names must end together: "ab" against "abc" leaves the loop with 0 and 'c', which
    // differ.
    return *a == *b;
}

// A loaded resource's handle is its record: the bytes already live in the program.
bool IsResource(const void* p) {
    const ResourceRec* r = static_cast<const ResourceRec*>(p);
    // std::less orders pointers even when p lies outside the table, where a bare < promises
    // nothing.
    std::less<const ResourceRec*> before;
    return kResourceCount > 0 && !before(r, kResources) && before(r, kResources + kResourceCount);
}

// One count for all resources together: LoadResource raises it and FreeResource lowers it, so
// loading the same resource twice needs two frees.
int gLoads = 0;

struct Block {
    std::unique_ptr<std::max_align_t[]> mem;
    DWORD size = 0;
    int locks = 0;
};
// Keyed by handle, so a stray handle is refused rather than written through.
std::map<HGLOBAL, std::unique_ptr<Block>>& Blocks() {
    static std::map<HGLOBAL, std::unique_ptr<Block>> blocks;
    return blocks;
}

Block* FindBlock(HGLOBAL mem) {
    auto it = Blocks().find(mem);
    return it == Blocks().end() ? nullptr : it->second.get();
}

}  // namespace

const ResourceRec* FindResourceRec(const char* name, int type) {
    for (int i = 0; i < kResourceCount; ++i)
        if (kResources[i].type == type && SameName(kResources[i].name, name)) return &kResources[i];
    return nullptr;
}

const DialogTemplateRec* FindDialogTemplate(const char* name) {
    for (int i = 0; i < kDialogCount; ++i)
        if (SameName(kDialogs[i].name, name)) return &kDialogs[i];
    return nullptr;
}

const MenuTemplateRec* FindMenuTemplate(const char* name) {
    for (int i = 0; i < kMenuCount; ++i)
        if (SameName(kMenus[i].name, name)) return &kMenus[i];
    return nullptr;
}

int OutstandingResourceLoads() { return gLoads; }

// A caller gets a record or the process ends with status 1; FindResourceRec is the look-up that
// returns null instead.
HRSRC FindResource(HINSTANCE, const char* name, int type) {
    const ResourceRec* r = FindResourceRec(name, type);
    if (!r) {
        // The game tests no result, so going on would only crash later and further away.
        const char* kind = type == RT_BITMAP ? "bitmap" : type == RT_RCDATA ? "raw data" : "resource";
        std::fprintf(stderr, "brackle: the %s resource \"%s\" is missing from the program\n", kind,
                     name ? name : "(null)");
        std::exit(1);
    }
    return r;
}

HGLOBAL LoadResource(HINSTANCE, HRSRC res) {
    if (!IsResource(res)) return nullptr;
    ++gLoads;
    return const_cast<ResourceRec*>(res);
}

// Gives the program's own bytes, not a copy. The cast only fits the return type; the data is
// declared const, so callers may only read it.
void* LockResource(HGLOBAL res) {
    if (!IsResource(res)) return nullptr;
    return const_cast<uint8_t*>(static_cast<const ResourceRec*>(res)->data);
}

// FALSE means success in this call of the Windows API, so the result says nothing about a stray
// handle. The count stops at zero.
BOOL FreeResource(HGLOBAL res) {
    if (IsResource(res) && gLoads > 0) --gLoads;
    return FALSE;
}

DWORD SizeofResource(HINSTANCE, HRSRC res) { return IsResource(res) ? DWORD(res->size) : 0; }

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    auto b = std::make_unique<Block>();
    // Rounds up to whole aligned units: with units of 16 bytes, 20 bytes give (20 + 15) / 16 = 2.
    // Zero bytes still get one unit below.
    size_t words = (size_t(bytes) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    b->mem.reset(new std::max_align_t[words ? words : 1]);
    b->size = bytes;
    // Fresh memory of the old kernel was not cleared either, so only GMEM_ZEROINIT promises zeros.
    if (flags & GMEM_ZEROINIT) std::memset(b->mem.get(), 0, (words ? words : 1) * sizeof(std::max_align_t));
    // The handle is the address of the Block, not of its memory, so callers need GlobalLock to
    // reach the bytes. It stays valid because moving the unique_ptr does not move the Block.
    HGLOBAL h = b.get();
    Blocks()[h] = std::move(b);
    return h;
}

void* GlobalLock(HGLOBAL mem) {
    Block* b = FindBlock(mem);
    if (!b) return nullptr;
    ++b->locks;
    return b->mem.get();
}

// TRUE means the block is still locked. FALSE covers the last lock given back as well as an
// unknown or unlocked handle.
BOOL GlobalUnlock(HGLOBAL mem) {
    Block* b = FindBlock(mem);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    return b->locks > 0 ? TRUE : FALSE;
}

// Null means freed; an unknown handle comes back unchanged. Locks are not looked at, so pointers
// from GlobalLock die here even while the count is above zero.
HGLOBAL GlobalFree(HGLOBAL mem) {
    auto it = Blocks().find(mem);
    if (it == Blocks().end()) return mem;
    Blocks().erase(it);
    return nullptr;
}
