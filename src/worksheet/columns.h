#pragma once

namespace tarvo::col {

// The system columns of a worksheet. Columns added by the user follow from
// kFirstUser on; only those can be deleted.
enum : int {
    kNumber = 0,   // 序号: the fixed row-number column
    kCode = 1,     // 定额编号: norm code; "*" marks a chapter row
    kName = 2,     // 项目名称
    kPlace = 3,    // 部位
    kVariable = 4, // 变量
    kFormula = 5,  // 计算公式
    kAmount = 6,   // 数量: written by the system, never editable
    kUnit = 7,     // 单位
    kPrice = 8,    // 基价
    kTotal = 9,    // 合价: quantity × base price
    kRemark = 10,  // 备注
    kSystem = 11,  // hidden: document-info record in row 0, row marker below
    kSystemCount = 12,
    kFirstUser = 12,
};

} // namespace tarvo::col
