#pragma once

// Which operations a colour edition offers, as concepts, so that each edition's test can state
// at compile time that it offers its own and no other.

template <typename T>
concept HasGetFarbe = requires(const T& t)
{
    t.getFarbe();
};
template <typename T>
concept HasSetRGB = requires(T& t)
{
    t.setRGB(1, 2, 3);
};
template <typename T>
concept HasGetHTML = requires(const T& t)
{
    t.getHTML();
};
template <typename T>
concept HasGetKomplement = requires(const T& t)
{
    t.getKomplement();
};
template <typename T>
concept HasGetters = requires(const T& t)
{
    t.getRot();
    t.getGruen();
    t.getBlau();
};
template <typename T>
concept HasPublicComponents = requires(T& t)
{
    t.rot;
    t.gruen;
    t.blau;
};
template <typename T>
concept HasOneSlot = requires(T& t)
{
    t.OnAenderung;
};
template <typename T>
concept HasTwoSlots = requires(T& t)
{
    t.OnAenderung1;
    t.OnAenderung2;
};
template <typename T>
concept Copyable = requires(const T& t)
{
    T(t);
};
