// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "agent/character_file.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "agent/file_syntax.h"

namespace velmor::agent {

// Turns the text of a character file into a Figure, refusing the whole file at the first thing out
// of place. ParseSyntax makes a tree of nodes, ReadFigure walks the top-level ones in file order,
// and the readers it calls take each node's values through a Values cursor. Order matters, because
// names are looked up among what has been read so far: parents, tracks and emitters need parts
// that come earlier, while idle choices wait until the animations are in. A failed check throws
// Rejected, which ReadCharacterFile turns into an error text and an empty result.
const Animation* Figure::FindAnimation(const QString& name) const {
    for (const Animation& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

namespace {

// The shared bound on geometry: coordinates and path numbers run from -4096 to 4096, shape radii,
// widths and heights from 0 to 4096.
constexpr double kCoordinateLimit = 4096;

// Thrown only inside this file to unwind a rejected read; never escapes it.
struct Rejected {
    std::string reason;
};

[[noreturn]] void Reject(const SyntaxNode& node, const std::string& what) {
    throw Rejected{"line " + std::to_string(node.line) + " (" + node.name + "): " + what};
}

// One 8-bit channel of a colour written as hexadecimal digits.
int ColourByte(unsigned long rgba, int shift) { return static_cast<int>((rgba >> shift) & 0xff); }

// Reads a node's values left to right, each with the type it must have.
class Values {
public:
    // Keeps a reference, so the node must outlive the cursor. Two cursors on one node don't affect
    // each other; each starts at the first value.
    explicit Values(const SyntaxNode& node) : node_(node) {}

    bool AtEnd() const { return next_ >= node_.values.size(); }

    double Number(double min, double max) {
        const SyntaxValue& value = Take("a number");
        if (value.kind != SyntaxValue::Kind::Number) Reject(node_, "expected a number");
        if (value.number < min || value.number > max) Reject(node_, "number out of range");
        return value.number;
    }

    double Coordinate() { return Number(-kCoordinateLimit, kCoordinateLimit); }

    int Integer(int min, int max) {
        const double number = Number(min, max);
        // Number has already checked the range, so the cast below can't overflow; a value such as
        // 3.5 is refused, not rounded.
        if (number != std::floor(number)) Reject(node_, "expected a whole number");
        return static_cast<int>(number);
    }

    std::string Word() {
        const SyntaxValue& value = Take("a word");
        if (value.kind != SyntaxValue::Kind::Word) Reject(node_, "expected a word");
        return value.text;
    }

    // Looks ahead without consuming, which is how optional words are told from the numbers or
    // colours that may stand in their place.
    bool NextIsWord() const { return !AtEnd() && node_.values[next_].kind == SyntaxValue::Kind::Word; }

    std::string String() {
        const SyntaxValue& value = Take("a string");
        if (value.kind != SyntaxValue::Kind::String) Reject(node_, "expected a string");
        return value.text;
    }

    QColor Colour() {
        const SyntaxValue& value = Take("a colour");
        if (value.kind != SyntaxValue::Kind::Colour) Reject(node_, "expected a colour");
        const unsigned long rgba = std::stoul(value.text, nullptr, 16);
        // Six digits are red, green, blue with full opacity; any other length is taken as having
        // alpha in the lowest byte. So ff800040 gives red 255, green 128, blue 0 and alpha 64.
        if (value.text.size() == 6) return QColor(ColourByte(rgba, 16), ColourByte(rgba, 8), ColourByte(rgba, 0));
        return QColor(ColourByte(rgba, 24), ColourByte(rgba, 16), ColourByte(rgba, 8), ColourByte(rgba, 0));
    }

    void ExpectEnd() {
        if (!AtEnd()) Reject(node_, "unexpected value");
    }

    std::size_t Remaining() const { return node_.values.size() - next_; }

private:
    // The one place that moves the cursor. Checking the end here turns a value left out of the
    // file into a rejection instead of a read past the vector.
    const SyntaxValue& Take(const char* what) {
        if (AtEnd()) Reject(node_, std::string("missing ") + what);
        return node_.values[next_++];
    }

    const SyntaxNode& node_;
    std::size_t next_ = 0;
};

void ExpectNoBlock(const SyntaxNode& node) {
    if (node.hasBlock) Reject(node, "no block expected here");
}

// "M x y L x y Q x y x y C x y x y x y Z", absolute coordinates.
QPainterPath ReadPathData(const SyntaxNode& node, const std::string& data, int maxCommands) {
    QPainterPath path;
    std::size_t pos = 0;
    int commands = 0;
    bool started = false;
    // Separators are optional and may repeat, so "M10,20" and "M 10 , 20" read alike. A line break
    // is not among them and is rejected.
    auto skip = [&] {
        while (pos < data.size() && (data[pos] == ' ' || data[pos] == ',' || data[pos] == '\t')) ++pos;
    };
    auto number = [&]() -> double {
        skip();
        std::size_t end = pos;
        if (end < data.size() && (data[end] == '-' || data[end] == '+')) ++end;
        const std::size_t digits = end;
        while (end < data.size() && end - digits < 12 && ((data[end] >= '0' && data[end] <= '9') || data[end] == '.'))
            ++end;
        if (end == digits) Reject(node, "bad path number");
        double value = 0;
        // std::from_chars accepts a leading minus but not a plus, so a plus is stepped over here.
        const char* first = data.data() + pos + (data[pos] == '+' ? 1 : 0);
        const auto [ptr, ec] = std::from_chars(first, data.data() + end, value);
        // The whole run must be used up: in "1.2.3" the conversion stops after 1.2, short of the
        // end, and the path is refused. A lone "." fails as well, having no digits.
        if (ec != std::errc() || ptr != data.data() + end || !std::isfinite(value) ||
            std::fabs(value) > kCoordinateLimit)
            Reject(node, "path number out of range");
        pos = end;
        return value;
    };
    while (true) {
        skip();
        if (pos >= data.size()) break;
        // Counted before the command is carried out, Z included: with a limit of 3, the fourth
        // command is refused whatever it is.
        if (++commands > maxCommands) Reject(node, "path too long");
        // Each letter takes exactly one set of numbers. In "M 0 0 10 10" the second pair is not an
        // implied line; its "1" is read as a command and refused.
        const char command = data[pos++];
        if (command != 'M' && !started) Reject(node, "path must begin with M");
        switch (command) {
        case 'M': {
            // Declarators run left to right, so x is read before y. Calling number() twice among
            // the arguments of moveTo would leave that order open; the same holds wherever this
            // code reads a value into a variable before building a point, size or pen.
            const double x = number(), y = number();
            path.moveTo(x, y);
            started = true;
            break;
        }
        case 'L': {
            const double x = number(), y = number();
            path.lineTo(x, y);
            break;
        }
        case 'Q': {
            const double x1 = number(), y1 = number(), x = number(), y = number();
            path.quadTo(x1, y1, x, y);
            break;
        }
        case 'C': {
            const double x1 = number(), y1 = number(), x2 = number(), y2 = number();
            const double x = number(), y = number();
            path.cubicTo(x1, y1, x2, y2, x, y);
            break;
        }
        case 'Z':
            path.closeSubpath();
            break;
        default:
            Reject(node, "unknown path command");
        }
    }
    if (!started) Reject(node, "empty path");
    return path;
}

// The style words after a shape's geometry.
void ReadStyle(const SyntaxNode& node, Values& values, Shape& shape) {
    // Both are only noted in the loop and applied after it, so "round" may come before "stroke"
    // and "turn" before "fill". A word given twice keeps its last value.
    double turn = 0;
    bool round = false;
    while (!values.AtEnd()) {
        const std::string word = values.Word();
        if (word == "fill") {
            if (values.NextIsWord()) {
                const std::string kind = values.Word();
                if (kind == "linear") {
                    const double x1 = values.Coordinate(), y1 = values.Coordinate();
                    const double x2 = values.Coordinate(), y2 = values.Coordinate();
                    QLinearGradient gradient(x1, y1, x2, y2);
                    gradient.setColorAt(0, values.Colour());
                    gradient.setColorAt(1, values.Colour());
                    shape.fill = QBrush(gradient);
                } else if (kind == "radial") {
                    const double cx = values.Coordinate(), cy = values.Coordinate();
                    const double r = values.Number(0.1, kCoordinateLimit);
                    QRadialGradient gradient(cx, cy, r);
                    gradient.setColorAt(0, values.Colour());
                    gradient.setColorAt(1, values.Colour());
                    shape.fill = QBrush(gradient);
                } else {
                    Reject(node, "unknown fill");
                }
            } else {
                shape.fill = QBrush(values.Colour());
            }
        } else if (word == "stroke") {
            const QColor colour = values.Colour();
            shape.stroke = QPen(colour, values.Number(0.1, 64));
        } else if (word == "round") {
            round = true;
        } else if (word == "turn") {
            turn = values.Number(-360, 360);
        } else {
            Reject(node, "unknown style word");
        }
    }
    // Set outright because a new QPen starts with square caps and bevelled joins. Without a
    // stroke, "round" has no effect.
    if (shape.stroke.style() != Qt::NoPen) {
        shape.stroke.setCapStyle(round ? Qt::RoundCap : Qt::FlatCap);
        shape.stroke.setJoinStyle(round ? Qt::RoundJoin : Qt::MiterJoin);
    }
    if (turn != 0) {
        // Turns the path about the middle of its own bounding box. QTransform applies the last
        // step added first: move the centre to the origin, rotate, move back. A rect 0 0 20 10
        // turned by 90 has its centre at (10, 5), and its corner (0, 0) lands on (15, -5).
        const QPointF centre = shape.path.boundingRect().center();
        QTransform transform;
        transform.translate(centre.x(), centre.y());
        transform.rotate(turn);
        transform.translate(-centre.x(), -centre.y());
        shape.path = transform.map(shape.path);
        // A gradient's points were given for the unturned shape, so the brush must turn along with
        // the path; a plain colour looks the same either way.
        if (shape.fill.gradient()) shape.fill.setTransform(transform);
    }
}

// Must agree with the branches of ReadShape: a word added only here would yield a shape with an
// empty path, and one added only there would be refused before it is reached.
bool IsShapeWord(const std::string& name) {
    return name == "ellipse" || name == "circle" || name == "rect" || name == "roundrect" || name == "path" ||
           name == "star" || name == "line";
}

Shape ReadShape(const SyntaxNode& node, const CharacterFileLimits& limits) {
    ExpectNoBlock(node);
    Values values(node);
    Shape shape;
    if (node.name == "ellipse") {
        const double cx = values.Coordinate(), cy = values.Coordinate();
        const double rx = values.Number(0, kCoordinateLimit), ry = values.Number(0, kCoordinateLimit);
        shape.path.addEllipse(QPointF(cx, cy), rx, ry);
    } else if (node.name == "circle") {
        const double cx = values.Coordinate(), cy = values.Coordinate();
        const double r = values.Number(0, kCoordinateLimit);
        shape.path.addEllipse(QPointF(cx, cy), r, r);
    } else if (node.name == "rect" || node.name == "roundrect") {
        const double x = values.Coordinate(), y = values.Coordinate();
        const double w = values.Number(0, kCoordinateLimit), h = values.Number(0, kCoordinateLimit);
        // Only roundrect has a fifth number. For rect the radius is 0, which gives square corners,
        // and a fifth number would reach ReadStyle and be refused as not being a word.
        const double r = node.name == "roundrect" ? values.Number(0, kCoordinateLimit) : 0;
        shape.path.addRoundedRect(QRectF(x, y, w, h), r, r);
    } else if (node.name == "path") {
        shape.path = ReadPathData(node, values.String(), limits.maxPathCommands);
    } else if (node.name == "star") {
        const double cx = values.Coordinate(), cy = values.Coordinate();
        const double outer = values.Number(0, kCoordinateLimit);
        const double inner = values.Number(0, kCoordinateLimit);
        const int points = values.Integer(3, 32);
        QPolygonF polygon;
        // Corners alternate between the outer and inner radius, starting straight up, as y grows
        // downwards. With 5 points there are 10 corners, 36 degrees apart, and the first is at
        // (cx, cy - outer).
        for (int i = 0; i < points * 2; ++i) {
            const double angle = -M_PI / 2 + i * M_PI / points;
            const double r = i % 2 == 0 ? outer : inner;
            polygon << QPointF(cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
        shape.path.addPolygon(polygon);
        shape.path.closeSubpath();
    } else if (node.name == "line") {
        const double x1 = values.Coordinate(), y1 = values.Coordinate();
        const double x2 = values.Coordinate(), y2 = values.Coordinate();
        shape.path.moveTo(x1, y1);
        shape.path.lineTo(x2, y2);
    }
    // Has to follow the geometry: it takes all the values that are left, and "turn" needs the
    // finished path.
    ReadStyle(node, values, shape);
    // ReadStyle accepts "fill" for any shape, so the one shape without an inside is checked
    // afterwards.
    if (node.name == "line" && shape.fill.style() != Qt::NoBrush) Reject(node, "a line has no fill");
    return shape;
}

std::vector<Shape> ReadShapes(const SyntaxNode& block, const CharacterFileLimits& limits) {
    std::vector<Shape> shapes;
    for (const SyntaxNode& child : block.children) {
        if (!IsShapeWord(child.name)) Reject(child, "expected a shape");
        if (static_cast<int>(shapes.size()) >= limits.maxShapesPerPart) Reject(child, "too many shapes");
        shapes.push_back(ReadShape(child, limits));
    }
    return shapes;
}

// Gives an index, not a pointer, because figure.parts grows during reading and may move its
// elements. Parts are only appended, so an index stays right; -1 means no such name.
int FindPart(const Figure& figure, const QString& name) {
    for (std::size_t i = 0; i < figure.parts.size(); ++i)
        if (figure.parts[i].name == name) return static_cast<int>(i);
    return -1;
}

void ReadPart(const SyntaxNode& node, Figure& figure, const CharacterFileLimits& limits) {
    if (static_cast<int>(figure.parts.size()) >= limits.maxParts) Reject(node, "too many parts");
    Values values(node);
    Part part;
    part.name = QString::fromStdString(values.Word());
    if (FindPart(figure, part.name) >= 0) Reject(node, "part named twice");
    while (!values.AtEnd()) {
        const std::string word = values.Word();
        if (word == "parent") {
            // The new part isn't in the figure yet, so it can name neither itself nor a later
            // part. Each parent's index is therefore below its child's, which rules out cycles.
            part.parent = FindPart(figure, QString::fromStdString(values.Word()));
            if (part.parent < 0) Reject(node, "parent must be an earlier part");
        } else if (word == "at") {
            const double x = values.Coordinate();
            part.at = QPointF(x, values.Coordinate());
        } else if (word == "z") {
            part.z = values.Number(-100, 100);
        } else if (word == "rot") {
            part.rot = values.Number(-360, 360);
        } else if (word == "scale") {
            part.sx = values.Number(-16, 16);
            part.sy = values.Number(-16, 16);
        } else if (word == "alpha") {
            part.alpha = values.Number(0, 1);
        } else if (word == "look") {
            // The number of looks is unknown until the block has been read, so this checks only
            // against the limit; the exact check follows the block.
            part.look = values.Integer(0, limits.maxLooks - 1);
        } else {
            Reject(node, "unknown part setting");
        }
    }
    int shapeCount = 0;
    for (const SyntaxNode& child : node.children) {
        if (child.name == "look") {
            // A look carries no name or number of its own: its place among the looks of the block,
            // from 0, is what "look" settings and keys refer to.
            Values(child).ExpectEnd();
            if (static_cast<int>(part.looks.size()) >= limits.maxLooks) Reject(child, "too many looks");
            part.looks.push_back(ReadShapes(child, limits));
            shapeCount += static_cast<int>(part.looks.back().size());
        } else if (IsShapeWord(child.name)) {
            part.shapes.push_back(ReadShape(child, limits));
            ++shapeCount;
        } else {
            Reject(child, "expected a shape or a look");
        }
        // ReadShapes bounds a single look; this bounds the part as a whole. With a limit of 10,
        // looks of 6 and 5 shapes each pass alone but are refused together at 11.
        if (shapeCount > limits.maxShapesPerPart) Reject(child, "too many shapes");
    }
    // With two looks only 0 and 1 exist, so "look 2" is refused here.
    if (!part.looks.empty() && part.look >= static_cast<int>(part.looks.size())) Reject(node, "no such look");
    // A pen is centred on the outline, so half its width lies outside the path; one more unit is
    // added around that. A rect from 0 to 10 with a stroke of 4 gets a margin of 3 and covers -3
    // to 13. Shapes of all looks are included, so the bounds hold whichever look is showing.
    auto include = [&part](const Shape& shape) {
        const double margin = (shape.stroke.style() == Qt::NoPen ? 0 : shape.stroke.widthF() / 2) + 1;
        part.bounds |= shape.path.boundingRect().adjusted(-margin, -margin, margin, margin);
    };
    for (const Shape& shape : part.shapes) include(shape);
    for (const auto& look : part.looks)
        for (const Shape& shape : look) include(shape);
    figure.parts.push_back(std::move(part));
}

// Leaves channel as it was when the word is unknown, so the result must be checked before channel
// is used.
bool ChannelFromWord(const std::string& word, Channel& channel) {
    static constexpr std::pair<const char*, Channel> kNames[] = {
        {"x", Channel::X},       {"y", Channel::Y},         {"rot", Channel::Rot},  {"sx", Channel::ScaleX},
        {"sy", Channel::ScaleY}, {"alpha", Channel::Alpha}, {"look", Channel::Look}};
    for (const auto& [name, value] : kNames) {
        if (word == name) {
            channel = value;
            return true;
        }
    }
    return false;
}

Track ReadTrack(const SyntaxNode& node, const Figure& figure, const Animation& animation,
                const CharacterFileLimits& limits) {
    ExpectNoBlock(node);
    Values values(node);
    Track track;
    track.part = FindPart(figure, QString::fromStdString(values.Word()));
    if (track.part < 0) Reject(node, "no such part");
    if (!ChannelFromWord(values.Word(), track.channel)) Reject(node, "no such channel");
    if (values.NextIsWord()) {
        const std::string ease = values.Word();
        if (ease == "smooth") track.ease = Ease::Smooth;
        else if (ease == "linear") track.ease = Ease::Linear;
        else if (ease == "step") track.ease = Ease::Step;
        else Reject(node, "no such easing");
    }
    // Look values are whole numbers that pick a drawing, with nothing in between to pass through,
    // so any easing written in the file gives way to steps.
    if (track.channel == Channel::Look) track.ease = Ease::Step;
    const std::size_t remaining = values.Remaining();
    // What is left must be time and value pairs: "key arm rot smooth 0 0 500 45" leaves four
    // values, which make two keys. With the count even, the loop below can't run out between a
    // time and its value.
    if (remaining == 0 || remaining % 2 != 0) Reject(node, "expected time and value pairs");
    if (remaining / 2 > static_cast<std::size_t>(limits.maxKeys)) Reject(node, "too many keys");
    const Part& part = figure.parts[track.part];
    // A part without looks still accepts look 0, and only that.
    const int lookCount = std::max<int>(1, static_cast<int>(part.looks.size()));
    // Lies below the smallest time allowed, so the first key passes. Equal times pass too, letting
    // a value jump at one moment; only going back is refused.
    double previous = -1;
    while (!values.AtEnd()) {
        Keyframe key;
        key.t = values.Number(0, animation.duration);
        if (key.t < previous) Reject(node, "times must not go back");
        previous = key.t;
        // The range depends on the channel. Rotation reaches ten full turns either way here,
        // against one in a part's own setting. X and Y share the default, so a new channel without
        // a case would be read as a coordinate.
        switch (track.channel) {
        case Channel::Look:
            key.value = values.Integer(0, lookCount - 1);
            break;
        case Channel::Alpha:
            key.value = values.Number(0, 1);
            break;
        case Channel::ScaleX:
        case Channel::ScaleY:
            key.value = values.Number(-16, 16);
            break;
        case Channel::Rot:
            key.value = values.Number(-3600, 3600);
            break;
        default:
            key.value = values.Coordinate();
            break;
        }
        track.keys.push_back(key);
    }
    return track;
}

Emitter ReadEmitter(const SyntaxNode& node, const Figure& figure, const Animation& animation,
                    const CharacterFileLimits& limits) {
    ExpectNoBlock(node);
    Values values(node);
    Emitter emitter;
    emitter.part = FindPart(figure, QString::fromStdString(values.Word()));
    if (emitter.part < 0) Reject(node, "no such part");
    const double x = values.Coordinate();
    emitter.at = QPointF(x, values.Coordinate());
    // Without a "to", the particles run until the animation ends. This and the colours depend on
    // values set here, so they must come before the loop that may replace them.
    emitter.to = animation.duration;
    emitter.first = emitter.second = QColor(255, 240, 150);
    while (!values.AtEnd()) {
        const std::string word = values.Word();
        if (word == "from") emitter.from = values.Number(0, animation.duration);
        else if (word == "to") emitter.to = values.Number(0, animation.duration);
        else if (word == "rate") emitter.rate = values.Number(0.1, limits.maxRate);
        else if (word == "life") emitter.life = values.Number(1, limits.maxLife);
        else if (word == "speed") emitter.speed = values.Number(0, 1000);
        else if (word == "direction") emitter.direction = values.Number(-360, 360);
        else if (word == "spread") emitter.spread = values.Number(0, 360);
        else if (word == "gravity") emitter.gravity = values.Number(-2000, 2000);
        else if (word == "size") emitter.size = values.Number(0.1, 64);
        else if (word == "grow") emitter.grow = values.Number(0, 10);
        else if (word == "seed") emitter.seed = static_cast<std::uint32_t>(values.Integer(0, 1000000));
        else if (word == "kind") {
            const std::string kind = values.Word();
            if (kind == "star") emitter.kind = ParticleKind::Star;
            else if (kind == "dot") emitter.kind = ParticleKind::Dot;
            else if (kind == "puff") emitter.kind = ParticleKind::Puff;
            else Reject(node, "no such particle kind");
        } else if (word == "colours") {
            // The two colours come as a pair; giving only one is refused.
            emitter.first = values.Colour();
            emitter.second = values.Colour();
        } else {
            Reject(node, "unknown particle setting");
        }
    }
    // Can be checked only after the loop, since "from" and "to" may come in either order or be
    // left out. In an animation of 1000 ms, "from 1000" alone is refused, as "to" is also 1000.
    if (emitter.to <= emitter.from) Reject(node, "particles must end after they begin");
    return emitter;
}

void ReadAnimation(const SyntaxNode& node, Figure& figure, const CharacterFileLimits& limits) {
    if (static_cast<int>(figure.animations.size()) >= limits.maxAnimations) Reject(node, "too many animations");
    Values values(node);
    Animation animation;
    animation.name = QString::fromStdString(values.Word());
    // Must be read before the children, whose key times and particle times are checked against it.
    animation.duration = values.Integer(1, limits.maxDurationMs);
    values.ExpectEnd();
    if (figure.FindAnimation(animation.name)) Reject(node, "animation named twice");
    for (const SyntaxNode& child : node.children) {
        if (child.name == "key") {
            if (static_cast<int>(animation.tracks.size()) >= limits.maxTracks) Reject(child, "too many tracks");
            animation.tracks.push_back(ReadTrack(child, figure, animation, limits));
        } else if (child.name == "particles") {
            if (static_cast<int>(animation.emitters.size()) >= limits.maxEmitters)
                Reject(child, "too many particle sources");
            animation.emitters.push_back(ReadEmitter(child, figure, animation, limits));
        } else {
            Reject(child, "expected key or particles");
        }
    }
    // Appending may move the animations already stored, so a pointer from FindAnimation must not
    // be kept across this call.
    figure.animations.push_back(std::move(animation));
}

Figure ReadFigure(const std::vector<SyntaxNode>& nodes, const CharacterFileLimits& limits) {
    if (nodes.empty() || nodes.front().name != "velmor-character") throw Rejected{"not a character file"};
    {
        Values values(nodes.front());
        // The range is wider than the one version accepted, so that a 2 is reported as an unknown
        // version and not as a number out of range.
        if (values.Integer(1, 1000) != 1) Reject(nodes.front(), "unknown version");
        values.ExpectEnd();
    }
    // A file cut short loses its last line, so a bare "end" is demanded before anything else is
    // read. A file with only the header fails here too, which leaves at least two nodes for the
    // loop below.
    if (nodes.back().name != "end" || !nodes.back().values.empty() || nodes.back().hasBlock)
        throw Rejected{"file is incomplete (no end line)"};

    Figure figure;
    bool haveName = false, haveSize = false, haveBalloon = false;
    std::vector<const SyntaxNode*> idleNodes;
    // Skips the header and the closing "end"; a second "end" in between is an unknown statement.
    for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
        const SyntaxNode& node = nodes[i];
        Values values(node);
        if (node.name == "name") {
            ExpectNoBlock(node);
            figure.name = QString::fromUtf8(values.String());
            values.ExpectEnd();
            haveName = true;
        } else if (node.name == "size") {
            ExpectNoBlock(node);
            const int width = values.Integer(16, limits.maxSize);
            figure.size = QSize(width, values.Integer(16, limits.maxSize));
            values.ExpectEnd();
            haveSize = true;
        } else if (node.name == "balloon") {
            ExpectNoBlock(node);
            const double x = values.Coordinate();
            figure.balloonAnchor = QPointF(x, values.Coordinate());
            values.ExpectEnd();
            haveBalloon = true;
        } else if (node.name == "idle-every") {
            ExpectNoBlock(node);
            figure.idleMinMs = values.Integer(100, 600000);
            // The minimum just read is the lower bound of the maximum, so the interval can't be
            // reversed: "idle-every 5000 3000" is refused.
            figure.idleMaxMs = values.Integer(figure.idleMinMs, 600000);
            values.ExpectEnd();
        } else if (node.name == "idle") {
            ExpectNoBlock(node);
            if (idleNodes.size() >= 32) Reject(node, "too many idle choices");
            // Only remembered for now, because an idle line may name an animation that comes later
            // in the file. The nodes don't change during reading, so the pointers stay good.
            idleNodes.push_back(&node);
        } else if (node.name == "part") {
            if (!haveSize) Reject(node, "size must come before parts");
            ReadPart(node, figure, limits);
        } else if (node.name == "animation") {
            ReadAnimation(node, figure, limits);
        } else {
            Reject(node, "unknown statement");
        }
    }
    if (!haveName || !haveSize) throw Rejected{"name and size are required"};
    if (figure.parts.empty()) throw Rejected{"a figure needs parts"};
    // By default the anchor is halfway across and a quarter of the way down: (100, 40) for a size
    // of 200 by 160.
    if (!haveBalloon) figure.balloonAnchor = QPointF(figure.size.width() / 2.0, figure.size.height() / 4.0);
    for (const SyntaxNode* node : idleNodes) {
        Values values(*node);
        IdleChoice choice;
        choice.animation = QString::fromStdString(values.Word());
        choice.weight = values.Integer(1, 100);
        values.ExpectEnd();
        // All animations are in by now, so a name that isn't found is missing from the whole file.
        if (!figure.FindAnimation(choice.animation)) Reject(*node, "no such animation");
        figure.idles.push_back(choice);
    }
    // Sorts indexes and leaves the parts in place, because parents, tracks and emitters refer to
    // parts by position. The stable sort keeps file order where z is equal: z values 0, 5, 0 give
    // the order 0, 2, 1.
    figure.drawOrder.resize(figure.parts.size());
    std::iota(figure.drawOrder.begin(), figure.drawOrder.end(), 0);
    std::stable_sort(figure.drawOrder.begin(), figure.drawOrder.end(),
                     [&](int a, int b) { return figure.parts[a].z < figure.parts[b].z; });
    return figure;
}

}  // namespace

// The caller may pass null for error. It is written only on failure, so after success it still
// holds whatever it held before.
std::optional<Figure> ReadCharacterFile(std::string_view bytes, std::string* error, const CharacterFileLimits& limits) {
    SyntaxLimits syntaxLimits;
    // Only the byte limit is carried over; the parser's other limits keep their own defaults.
    syntaxLimits.maxBytes = limits.maxBytes;
    std::string syntaxError;
    const auto nodes = ParseSyntax(bytes, syntaxLimits, &syntaxError);
    if (!nodes) {
        if (error) *error = syntaxError;
        return std::nullopt;
    }
    // The figure is local to ReadFigure and is destroyed when a rejection unwinds, so the caller
    // gets a complete figure or none.
    try {
        return ReadFigure(*nodes, limits);
    } catch (const Rejected& rejected) {
        if (error) *error = rejected.reason;
        return std::nullopt;
    }
}

}  // namespace velmor::agent
