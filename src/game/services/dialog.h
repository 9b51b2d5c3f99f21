// The base of the modal dialogs that live under the dialog host. It keeps the host's protocol in one
// place: opening shows the host and the dialog, pops the dialog in from scale 0 and names it in the host,
// so the next mask tap closes it.
//
// A dialog derives from TipsDialog, passes its host slot (DialogId::TipsMenu) to the constructor, and is
// built as a child of the host's node (Canvas/Tips/<name>). Its show() calls open() and then fills its
// labels; its close() does its own work and usually ends with shrinkAndHide().
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/services/dialog_id.h"
#include "game/services/video_outcome.h"

namespace mervalo {

class Tips;

class TipsDialog : public Component {
 public:
  static constexpr float kPopSeconds = 0.2f;

  explicit TipsDialog(DialogId id) : id_(id) {}
  DialogId dialogId() const { return id_; }
  std::string_view tipsName() const { return dialogName(id_); }

  // The host's object. Null means the nearest ancestor that carries the host.
  Node* Tips = nullptr;

  virtual void show() { open(); }
  // What a mask tap runs while this dialog owns the mask. The default just pops the dialog away.
  virtual void close() { shrinkAndHide(); }

  // True from the moment a close starts shrinking the dialog until it opens again: its buttons are dead.
  bool closing() const { return closing_; }

  // The host component, or null when the dialog is not under one.
  mervalo::Tips* host() const;
  Node* hostNode() const;

 protected:
  // Activates the host object and the dialog above its siblings, animates the dialog's scale from 0 to 1
  // and writes this dialog's name into the host's TipsType. Cancels a close still shrinking it.
  void open();
  // An advert outcome handler that is heard only for the latest request of this opening, and once: a
  // repeated outcome, one for an earlier request, or one arriving after the dialog began to close is
  // dropped, so no reward can be paid twice.
  using Outcome = VideoResult;
  Outcome heardOnce(Outcome handler);
  // Animates the scale to 0, then runs `then`.
  void shrink(std::function<void()> then);
  // Animates the scale to 0, then hides (below) and runs `then`.
  void shrinkAndHide(std::function<void()> then = {});
  // Deactivates the dialog and the host object at once. The host stays up when another of its dialogs
  // is showing, one that opened while this one was closing.
  void hide();
  // Deactivates the dialog only (the host stays for a dialog that replaces this one).
  void hideSelf();

 private:
  DialogId id_;
  int adTicket_ = 0;  // the request an outcome must belong to; moves on when it is heard or may not be
  bool closing_ = false;
};

}  // namespace mervalo
