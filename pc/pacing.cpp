// The pacing decisions, in the order a front end meets them on each call of the program.
#include "pc/pacing.h"

#include <algorithm>

namespace pc {

void Pacing::programCalled(Microseconds virtualNow, const Adapter& adapter, Microseconds realNow) {
    // The first call comes when the program's first spending of time is over.
    if (!anchor_.started())
        anchor_.start(lastVirtual_, realNow);
    if (adapter.changeCount() != lastSeenChange_) {
        lastSeenChange_ = adapter.changeCount();
        // The operation that made the change began when the time it spent began.
        changeVirtual_ = lastVirtual_;
    }
    lastVirtual_ = virtualNow;
}

bool Pacing::timeSpent(Microseconds virtualNow, const Adapter& adapter, Microseconds realNow) {
    anchor_.keepUp(virtualNow, realNow);
    const bool afterPoll = idlePolling_.timeSpent(adapter.changeCount());
    if (idle())
        pollsEnd_ = virtualNow;
    return afterPoll;
}

bool Pacing::farAhead(Microseconds virtualNow, Microseconds realNow) const {
    const Microseconds allowedLead = idle() ? IdlePolling::kLead : kFrameInterval;
    return anchor_.lead(virtualNow, realNow) >= allowedLead;
}

CatchUpStep Pacing::catchUp(Microseconds virtualNow, Microseconds realNow, bool keyTyped) {
    Microseconds due = anchor_.realFor(virtualNow);
    // A key for a program that polls now and then: let it look soon; a long delay still
    // holds.
    if (keyTyped)
        due -= kFrameInterval;
    if (due - realNow < kShortestSleep)
        return {};
    return {false, due};
}

void Pacing::keyTyped(const Adapter& adapter, Microseconds realNow) {
    anchor_.skipLead(pollsEnd_, realNow);
    if (!keyUnanswered_) {
        keyUnanswered_ = true;
        keyChange_ = adapter.changeCount();
    }
}

void Pacing::keyWaitBegins(Microseconds virtualNow, Microseconds realNow) {
    anchor_.beginKeyWait(virtualNow, realNow);
}

void Pacing::keyWaitEnds(Microseconds virtualNow, Microseconds realNow) {
    anchor_.endKeyWait(virtualNow, realNow);
}

bool Pacing::frameWanted(const Adapter& adapter, Microseconds virtualNow,
                         Microseconds realNow) const {
    if (redrawWanted_ || changeWaiting(adapter))
        return true;
    return blinkShowsOn(adapter) && blinkPhase(virtualNow, realNow) != presentedPhase_;
}

Microseconds Pacing::frameDue(const Adapter& adapter, Microseconds realNow) const {
    const Microseconds moment = changeMoment(adapter, realNow);
    return answersKey(adapter) ? moment : grid_.due(moment, realNow);
}

bool Pacing::frameDueNow(const Adapter& adapter, Microseconds virtualNow,
                         Microseconds realNow) const {
    return frameWanted(adapter, virtualNow, realNow) &&
           realNow >= frameDue(adapter, realNow) - kFrameTolerance;
}

std::optional<Microseconds> Pacing::frameBeforeMovingOn(const Adapter& adapter,
                                                        Microseconds virtualNow,
                                                        Microseconds realNow) const {
    if (!changeWaiting(adapter))
        return std::nullopt;
    const Microseconds due = frameDue(adapter, realNow);
    // What the program does next falls on a later frame than the one waiting: that frame
    // goes out first, at its grid point, with only the changes made before it.
    if (anchor_.realFor(virtualNow) <= due)
        return std::nullopt;
    return due;
}

std::optional<Microseconds> Pacing::untilBlinkFlip(const Adapter& adapter, Microseconds virtualNow,
                                                   Microseconds realNow) const {
    if (!blinkShowsOn(adapter))
        return std::nullopt;
    const Microseconds shown = anchor_.shownTime(virtualNow, realNow);
    return nextBlinkFlip(shown) - shown;
}

Microseconds Pacing::nextWake(const Adapter& adapter, Microseconds virtualNow, Microseconds realNow,
                              Microseconds until) const {
    Microseconds wake = until;
    if (frameWanted(adapter, virtualNow, realNow))
        wake = std::min(wake, frameDue(adapter, realNow));
    if (const std::optional<Microseconds> flip = untilBlinkFlip(adapter, virtualNow, realNow))
        wake = std::min(wake, realNow + *flip);
    return wake;
}

FrameToPresent Pacing::frameToPresent(const Adapter& adapter, Microseconds virtualNow,
                                      Microseconds realNow) const {
    return {blinkPhase(virtualNow, realNow), redrawWanted_, adapter.changeCount(),
            changeMoment(adapter, realNow), answersKey(adapter)};
}

void Pacing::framePresented(const FrameToPresent& frame, Microseconds presentedAt) {
    presentedChange_ = frame.changeCount;
    presentedPhase_ = frame.phase;
    redrawWanted_ = false;
    if (frame.answersKey) {
        keyUnanswered_ = false;
        grid_.presentedAtOnce(presentedAt);
        return;
    }
    // The moment the frame went out, not the one it was asked for: a present that a busy
    // display held up would otherwise leave the next frame due at once, two in a row.
    grid_.presented(frame.changeMoment, presentedAt);
}

std::vector<WallClockTone> Pacing::newTones(const std::vector<ToneSegment>& log) {
    // A log shorter than what was handed on is a new one.
    if (log.size() < tonesHandedOn_)
        tonesHandedOn_ = 0;
    std::vector<WallClockTone> tones;
    for (; tonesHandedOn_ < log.size(); ++tonesHandedOn_) {
        const ToneSegment& tone = log[tonesHandedOn_];
        const Microseconds start = anchor_.realFor(tone.start);
        tones.push_back({start, start + tone.duration, tone.frequencyHz});
    }
    return tones;
}

bool Pacing::blinkShowsOn(const Adapter& adapter) const {
    if (blinkCheckedChange_ != adapter.changeCount()) {
        blinkShows_ = blinkShows(adapter);
        blinkCheckedChange_ = adapter.changeCount();
    }
    return blinkShows_;
}

Microseconds Pacing::changeMoment(const Adapter& adapter, Microseconds realNow) const {
    // A change the program made ahead of the wall clock is shown when its moment comes; a
    // blink or a redraw is wanted now.
    return changeWaiting(adapter) ? anchor_.realFor(changeVirtual_) : realNow;
}

}  // namespace pc
