/*
 * Keeps one record per pressed pointer and decides which scene objects hear about it. Down creates
 * the record and fixes the press and drag targets, Move watches for the start of a drag, and
 * Release removes the record and sends the closing events. Handlers may call back into the router
 * or change the scene, so the code sends copies of the event data and looks records up again after
 * a send.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace lurch::engine::ui {

using core::SceneObject;

namespace {

// One active and enabled component of the kind is enough; a disabled handler lets the search
// continue to the parent.
template <class H> bool Takes(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

template <class H> SceneObject* HandlerAtOrAbove(SceneObject* from) {
    for (core::Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        if (Takes<H>(t->GetSceneObject())) return &t->GetSceneObject();
    return nullptr;
}

// Every handler of the kind on the object. Handlers may destroy or disable things, so each is
// checked again right before its turn.
template <class H, class Call> void Send(SceneObject* target, Call call) {
    if (!target) return;
    // The list is collected before the first call because a handler may add or remove components,
    // which would upset a loop over the object's own list.
    std::vector<core::Ref<core::Component>> handlers;
    for (const auto& c : target->Components())
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (const auto& ref : handlers) {
        core::Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    }
}

} // namespace

// The result points into the vector, so it holds only until a record is added or removed, which
// any handler call may cause.
PointerRouter::Pointer* PointerRouter::Find(int id) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers.end() ? nullptr : &*it;
}

bool PointerRouter::IsDown(int pointerId) const {
    return std::any_of(pointers.begin(), pointers.end(), [pointerId](const Pointer& p) { return p.id == pointerId; });
}

void PointerRouter::Handle(const PointerInput& input, float screenHeight, const Raycaster& raycast) {
    // With a screen height of 1080, an input y of 80 becomes 1000.
    core::Vec2 position(input.position.x, screenHeight - input.position.y);
    Pointer* p = Find(input.pointerId);
    switch (input.phase) {
    case PointerPhase::Down: {
        // A second down without an up (a lost release): finish the first press quietly.
        if (p) Release(input.pointerId, nullptr, false);
        // The old pointer into the vector is stale after the release above, so a fresh record is
        // built and appended.
        Pointer fresh;
        fresh.id = input.pointerId;
        fresh.data.pointerId = input.pointerId;
        fresh.data.position = fresh.data.pressPosition = position;
        pointers.push_back(fresh);
        Down(pointers.back(), raycast(position));
        break;
    }
    case PointerPhase::Move:
        if (!p) return; // hovering: nothing wants it
        p->data.delta = position - p->data.position;
        p->data.position = position;
        // The hit follows the pointer, while the press and drag targets stay as they were chosen
        // on the way down.
        p->data.hit.Reset(raycast(position));
        Move(input.pointerId);
        break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
        if (!p) return;
        p->data.delta = position - p->data.position;
        p->data.position = position;
        Release(input.pointerId, raycast(position), input.phase == PointerPhase::Up);
        break;
    }
}

void PointerRouter::Down(Pointer& p, SceneObject* hit) {
    p.data.hit.Reset(hit);
    SceneObject* press = HandlerAtOrAbove<IPointerDownHandler>(hit);
    // Tried only when nothing up the whole chain takes presses, so a press handler on a parent
    // wins over a click handler on the child that was hit.
    if (!press) press = HandlerAtOrAbove<IPointerClickHandler>(hit);
    p.data.pointerPress.Reset(press);
    p.data.pointerDrag.Reset(HandlerAtOrAbove<IDragHandler>(hit));
    p.eligibleForClick = true;
    // A copy: handlers may feed the router again, which can move its pointer records.
    PointerEventData data = p.data;
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // The target is read from the copy, since p may be stale once the first send has run.
    Send<IInitializePotentialDragHandler>(data.pointerDrag.Get(),
                                          [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void PointerRouter::Move(int id) {
    Pointer* p = Find(id);
    // Without a drag target a move has nobody to tell, and the press stays eligible for a click
    // however far the pointer goes.
    if (!p || !p->data.pointerDrag) return;
    PointerEventData data;
    if (!p->data.dragging) {
        // Measured from the press point, not from the last event, so slow movement adds up. From
        // (100, 100) to (106, 108) is exactly 10, which starts a drag at the default threshold.
        if (glm::length(p->data.position - p->data.pressPosition) < dragThreshold) return;
        // Set before anything is sent, so a move fed in by a handler does not begin the drag
        // again.
        p->data.dragging = true;
        SceneObject* press = p->data.pointerPress.Get();
        if (press && press != p->data.pointerDrag.Get()) {
            // The drag belongs to something else (a list under a button): the press is over.
            p->data.pointerPress.Reset();
            p->eligibleForClick = false;
            // Copied after the press is cleared, so the handler sees no pressed object, and the
            // later Release sends it neither a second up nor a click.
            data = p->data;
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
        // The handler may have ended this pointer; then no drag begins.
        if (!(p = Find(id))) return;
        data = p->data;
        Send<IBeginDragHandler>(data.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The move that begins a drag also delivers the first drag event, unless the begin handler
    // ended the pointer.
    if (!(p = Find(id))) return;
    data = p->data;
    Send<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerRouter::Release(int id, SceneObject* hit, bool click) {
    Pointer* p = Find(id);
    if (!p) return;
    Pointer released = *p;
    // Removed before any handler runs, so during the closing events IsDown already answers false
    // and the same id can be pressed anew.
    pointers.erase(pointers.begin() + (p - pointers.data()));
    released.data.hit.Reset(hit);
    PointerEventData data = released.data;
    SceneObject* press = data.pointerPress.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The nearest click handler at the release point must be the pressed object. A drag on that
    // same object does not cancel its click; a drag taken by another object does.
    if (click && press && released.eligibleForClick && HandlerAtOrAbove<IPointerClickHandler>(hit) == press)
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Sent last, after the up and any click, and also on a cancel, so a drag that began gets its
    // end.
    if (data.dragging)
        Send<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

} // namespace lurch::engine::ui
