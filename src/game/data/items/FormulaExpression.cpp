/*
 * Compiles a formula text with muParser once, in the constructor, and evaluates it again with new
 * numbers on each call. The parser holds the addresses of this object's level fields and of the
 * slots in _values, so Evaluate writes the inputs there and runs the parser again. A copy would
 * leave its parser bound to the first object's fields, which is why the class is not copyable.
 */
#include "game/data/items/FormulaExpression.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <muParser.h>

#include "foundation/log/LogSink.h"

namespace game {

namespace {

double Floor(double v) { return std::floor(v); }
double Ceil(double v) { return std::ceil(v); }
double Round(double v) { return std::round(v); }
double Mod(double a, double b) { return std::fmod(a, b); }
double Pow(double a, double b) { return std::pow(a, b); }

} // namespace

// The parser calls this for a name it does not know. Name and slot are appended together, so index
// i means the same argument in _playerArguments and in _values; Evaluate relies on that.
double* FormulaExpression::CreateVariable(const char* name, void* self) {
    auto* expression = static_cast<FormulaExpression*>(self);
    expression->_playerArguments.emplace_back(name);
    return &expression->_values.emplace_back(0.0);
}

FormulaExpression::FormulaExpression(const std::string& text) : _parser(std::make_unique<mu::Parser>()) {
    try {
        _parser->DefineFun("floor", Floor);
        _parser->DefineFun("ceil", Ceil);
        _parser->DefineFun("round", Round);
        _parser->DefineFun("mod", Mod);
        _parser->DefineFun("pow", Pow);
        _parser->DefineVar(TIER, &_tier);
        _parser->DefineVar(N_TIER, &_nTier);
        _parser->DefineVar(N, &_n);
        _parser->SetVarFactory(&FormulaExpression::CreateVariable, this);
        _parser->SetExpr(text);
        _parser->GetUsedVar();  // parses the text: unknown names become player arguments
        _parser->Eval();
        // A comma list such as "n, tier" parses and runs but leaves two results, so it is refused
        // here.
        if (_parser->GetNumResults() != 1) throw mu::ParserError("the formula must give one value");
        _valid = true;
    } catch (const mu::ParserError& e) {
        foundation::LogSink::Error("[ItemCountFormula] Formula '" + text + "' does not build: " + e.GetMsg());
    }
}

FormulaExpression::~FormulaExpression() = default;

double FormulaExpression::Evaluate(double n, double tier, double nTier, const ArgumentReader& readArgument) {
    if (!_valid) return 0;
    // Arguments first: reading one may evaluate this same expression again (a reward that
    // reads its own characteristic), which must not leave its levels behind.
    std::vector<double> values(_playerArguments.size());
    for (std::size_t i = 0; i < _playerArguments.size(); ++i)
        values[i] = readArgument ? readArgument(_playerArguments[i]) : 0.0;
    std::copy(values.begin(), values.end(), _values.begin());
    _n = n;
    _tier = tier;
    _nTier = nTier;
    try {
        const double value = _parser->Eval();
        // A formula like 1 / n can come out infinite at n = 0; the caller gets 0 then.
        return std::isfinite(value) ? value : 0.0;
    } catch (const mu::ParserError&) {
        return 0;
    }
}

} // namespace game
