#pragma once

#include <QIcon>
#include <QPainter>

#include <functional>

namespace kav {

// An icon drawn by code on a transparent square of the given size, antialiased, and drawn again
// at each size a screen asks for, up to three times the size, when it first asks for it.
QIcon paintedIcon(int size, const std::function<void(QPainter& painter)>& draw);

} // namespace kav
