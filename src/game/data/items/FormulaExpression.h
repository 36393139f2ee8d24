#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mu {
class Parser;
}

namespace game {

/// A count formula built once: the level arguments "n", "tier" and "n_tier" and the names
/// of player values it reads. A formula that does not build (bad syntax, more than one
/// result) is logged once here and evaluates to 0.
class FormulaExpression {
public:
    static constexpr const char* N = "n";
    static constexpr const char* TIER = "tier";
    static constexpr const char* N_TIER = "n_tier";

    using ArgumentReader = std::function<double(const std::string& name)>;

    explicit FormulaExpression(const std::string& text);
    ~FormulaExpression();
    FormulaExpression(const FormulaExpression&) = delete;
    FormulaExpression& operator=(const FormulaExpression&) = delete;

    bool Valid() const { return _valid; }
    /// The names the text uses that are neither built in nor level arguments.
    const std::vector<std::string>& PlayerArguments() const { return _playerArguments; }
    /// The value with these arguments; 0 for a formula that did not build or a result that
    /// is not finite.
    double Evaluate(double n, double tier, double nTier, const ArgumentReader& readArgument);

private:
    static double* CreateVariable(const char* name, void* self);

    std::unique_ptr<mu::Parser> _parser;
    double _n = 0, _tier = 0, _nTier = 0;
    std::deque<double> _values;  // the player arguments' storage; a deque never moves them
    std::vector<std::string> _playerArguments;
    bool _valid = false;
};

} // namespace game
