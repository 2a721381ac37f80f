#pragma once

#include <optional>

#include "machine/time_types.h"

namespace jubilora {

// Keeps the virtual clock in step with wall time by absolute deadlines, so that no error piles
// up over a whole show: virtual time t is due at wall time
//   anchor_wall + (t - skipped - anchor_virtual),
// where `skipped` is the modelled time nobody waits for. Wall time may have any origin.
class WallPacing {
 public:
  // The longest lag the machine catches up. A busy computer makes it lag by milliseconds, now
  // and then by a large fraction of a second; all that is caught up, so that a show lasts as
  // long in wall time as in virtual time. Seconds can only mean that the program was stopped
  // (the computer was suspended, a debugger held it).
  static constexpr Microseconds kLongestLag{3'000'000};

  // Takes the anchor on the first call. Afterwards, when the machine has fallen more than
  // kLongestLag behind, takes a new one, so that it goes on from here instead of racing through
  // the time it lost.
  void KeepUp(Microseconds wall_now, Microseconds virtual_now, Microseconds skipped) {
    if (anchor_ && wall_now - WallDue(virtual_now, skipped) <= kLongestLag) return;
    anchor_ = Anchor{wall_now, virtual_now - skipped};
  }

  // The wall time at which virtual time `virtual_time` is due. Needs an anchor.
  Microseconds WallDue(Microseconds virtual_time, Microseconds skipped) const {
    return anchor_->wall + (virtual_time - skipped - anchor_->paced_virtual);
  }

  // The virtual time that is due at wall time `wall`. Needs an anchor.
  Microseconds VirtualAt(Microseconds wall, Microseconds skipped) const {
    return anchor_->paced_virtual + skipped + (wall - anchor_->wall);
  }

 private:
  struct Anchor {
    Microseconds wall;
    Microseconds paced_virtual;  // virtual time less the skipped time, at `wall`
  };
  std::optional<Anchor> anchor_;
};

}  // namespace jubilora
