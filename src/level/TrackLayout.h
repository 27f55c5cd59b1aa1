#pragma once
// Where things stand on the track, for everyone who builds it or reads it: the templates, the
// builder and the built-in player. A module is 8 units along z in four rows of 2; across the
// track, lanes 1.5 wide lie in mirrored pairs on both sides of the centre line, lane k's pair at
// x = ±(0.75 + 1.5 k).
class TrackLayout {
public:
    TrackLayout() = delete;

    static constexpr float ModuleLength = 8;
    static constexpr int RowsPerModule = 4;
    static constexpr float RowLength = ModuleLength / RowsPerModule;
    // Lane pairs a template holds; the shipped track shows the inner three.
    static constexpr int PairsPerRow = 4;
    static constexpr int Lanes = 3;
    static constexpr float LaneWidth = 1.5f;
    static constexpr float LaneCentre = 0.75f;
    // From the centre line to the outer edge of the shown lanes.
    static constexpr float HalfWidth = Lanes * LaneWidth;
    // The saws of a row stand in this lane pair; a hole in it also takes the row's frame away.
    static constexpr int SawLane = 2;
    static constexpr int OuterLane = 2;

    // The distance from the centre line to lane pair k.
    static constexpr float LaneX(int lane) { return LaneCentre + LaneWidth * static_cast<float>(lane); }
    // The distance from the centre line to a coin pair of this value; not clamped, so a value below
    // 1 takes each coin across the centre line.
    static constexpr float CoinX(float value) { return 0.5f + LaneWidth * (value - 1); }
};
